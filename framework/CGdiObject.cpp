/*
 * Keeps one GDI handle and its lifetime: Attach takes it over, Detach gives it up, and the
 * destructor deletes what is left. FromHandle instead lends wrappers around handles that belong to
 * someone else.
 */
#include "framework/CGdiObject.h"

#include "framework/AfxTempMap.h"
#include "framework/CResourceException.h"

namespace
{
// Empties a wrapper so that its destructor finds nothing to delete.
void DetachGdi(CGdiObject& obj)
{
    obj.m_hObject = nullptr;
}
} // namespace

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    if (hObject == nullptr)
        return nullptr;
    static CTempMap<CGdiObject, HGDIOBJ> map(DetachGdi, CTempMap<CGdiObject, HGDIOBJ>::ForProcess);
    return map.Get(hObject,
                   [](HGDIOBJ h)
                   {
                       auto p = std::make_unique<CGdiObject>();
                       p->m_hObject = h;
                       return p;
                   });
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // A failed creation arrives here as null and leaves the present object in place.
    if (hObject == nullptr)
        return FALSE;
    // The old object is deleted first, so hObject must not be the handle already held.
    DeleteObject();
    m_hObject = hObject;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    // The member is cleared before the deletion, so no stale handle remains even if GDI refuses.
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    return ::GetObjectA(m_hObject, nCount, lpObject);
}

UINT CGdiObject::GetObjectType() const
{
    return static_cast<UINT>(::GetObjectType(m_hObject));
}

BOOL CGdiObject::UnrealizeObject()
{
    return ::UnrealizeObject(m_hObject);
}

// Lets constructors, which cannot return FALSE, report a failed creation.
void CGdiObject::AttachOrThrow(HGDIOBJ hObject)
{
    if (!Attach(hObject))
        AfxThrowResourceException();
}
