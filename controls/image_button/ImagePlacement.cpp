#include <pathpicker/controls/image_button/ImagePlacement.h>

namespace pathpicker::imgbtn
{
namespace
{
// Integer division truncates toward zero, so an oversized image overhangs
// both sides by the same amount.
int Half(int n)
{
    return n / 2;
}
} // namespace

Rect PlaceImage(const PlaceInput& in, Rect& caption)
{
    const Rect& item = in.item;
    Rect image = item;
    const int centredLeft = item.left + Half(item.Width() - in.cxImage);
    const int centredTop = item.top + Half(item.Height() - in.cyImage);
    switch (in.layout)
    {
    case LayoutImageLeft:
        image.top = centredTop;
        if (in.hasCaption)
        {
            image.left = item.left + in.gap;
            caption.left += in.cxImage + in.gap;
        }
        else
            image.left = centredLeft;
        break;
    case LayoutImageAbove:
        image.left = centredLeft;
        if (in.hasCaption)
        {
            image.top = in.gap;
            caption.top += in.cyImage;
        }
        else
            image.top = centredTop;
        break;
    case LayoutImageRight:
        image.top = centredTop;
        if (in.hasCaption)
        {
            caption.right = (caption.right - caption.left) - in.cxImage - in.gap;
            caption.left = in.gap;
            image.left = in.clientRight - in.cxImage - in.gap;
        }
        else
            image.left = centredLeft;
        break;
    default:
        break;
    }
    if (in.pushed && !in.checkMode)
        image.Offset(in.push, in.push);
    return image;
}

Size CaptionCentring(const Rect& box, const Rect& measured)
{
    return {Half(box.Width() - measured.Width()), Half(box.Height() - measured.Height())};
}

int ChooseImageRecord(bool pushed, bool hover, bool checkMode, bool hasIdleRecord)
{
    if (pushed || (!checkMode && hover))
        return 0;
    return hasIdleRecord ? 1 : 0;
}
} // namespace pathpicker::imgbtn
