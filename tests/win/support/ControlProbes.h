#pragma once

#include <pathpicker/controls/image_button/CImageButton.h>
#include <pathpicker/controls/link_label/CLinkLabel.h>
#include <pathpicker/controls/shaded_button/CShadedButton.h>

namespace pp::test
{
// The controls with their protected state opened to the tests.
class ProbeImageButton : public CImageButton
{
public:
    using CImageButton::m_aBitmaps;
    using CImageButton::m_aIcons;
    using CImageButton::m_bChecked;
    using CImageButton::m_bCheckMode;
    using CImageButton::m_bDefaultLook;
    using CImageButton::m_bFlatBorder;
    using CImageButton::m_bFlatFocusMark;
    using CImageButton::m_bFlatLook;
    using CImageButton::m_bGrayed;
    using CImageButton::m_bHasFocus;
    using CImageButton::m_bHover;
    using CImageButton::m_bmpFaceCache;
    using CImageButton::m_bPushed;
    using CImageButton::m_bRepeatClicks;
    using CImageButton::m_bTransparentFace;
    using CImageButton::m_crHotFace;
    using CImageButton::m_crHotText;
    using CImageButton::m_crIdleFace;
    using CImageButton::m_crIdleText;
    using CImageButton::m_dcFaceCache;
    using CImageButton::m_hHoverCursor;
    using CImageButton::m_nImageLayout;
    using CImageButton::m_nRepeatDelayMs;
    using CImageButton::m_szLinkTarget;
    using CImageButton::m_wndTip;
};

class ProbeShadedButton : public CShadedButton
{
public:
    using CShadedButton::m_bHover;
    using CShadedButton::m_bPushed;
    using CShadedButton::m_dibFace;
    using CShadedButton::m_dibHotFace;
};

// A using-declaration opens every overload of the name at once.
class ProbeLinkLabel : public CLinkLabel
{
public:
    using CLinkLabel::OpenLinkTarget;
};
} // namespace pp::test
