#include <pathpicker/framework/AfxTempMap.h>

#include <algorithm>
#include <vector>

namespace
{
std::vector<CTempMapBase*>& Registry()
{
    // Constructed inside the first map's constructor, and so destroyed after that map, whose
    // destructor still uses it.
    static std::vector<CTempMapBase*> maps;
    return maps;
}
} // namespace

CTempMapBase::CTempMapBase()
{
    Registry().push_back(this);
}

CTempMapBase::~CTempMapBase()
{
    auto& maps = Registry();
    maps.erase(std::remove(maps.begin(), maps.end(), this), maps.end());
}

void CTempMapBase::ClearAll(bool bIncludeTopLevel)
{
    for (CTempMapBase* map : Registry())
        map->Clear(bIncludeTopLevel);
}
