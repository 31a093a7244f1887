#pragma once

#include <pathpicker/framework/AfxTempMap.h>
#include <pathpicker/framework/CException.h>

#include <windows.h>

#include <utility>

// Owns one GDI object and deletes it with itself. Not copyable.
class CGdiObject
{
public:
    using Handle = HGDIOBJ;

    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject() { DeleteObject(); }

    HGDIOBJ m_hObject = nullptr;

    operator HGDIOBJ() const noexcept { return m_hObject; }
    HGDIOBJ GetSafeHandle() const noexcept { return m_hObject; }

    // A temporary wrapper that never deletes h (see AfxTempMap.h).
    static CGdiObject* FromHandle(HGDIOBJ hObject) { return TempWrapper<CGdiObject>(hObject); }
    BOOL Attach(HGDIOBJ hObject)
    {
        if (hObject == nullptr)
            return FALSE;
        DeleteObject();
        m_hObject = hObject;
        return TRUE;
    }
    HGDIOBJ Detach() noexcept { return std::exchange(m_hObject, nullptr); }
    BOOL DeleteObject() { return m_hObject != nullptr && ::DeleteObject(Detach()); }

protected:
    // Wrappers of the previous object a selection hands back: controls keep
    // them across messages, so they live for the process.
    template <class T, class H> static T* TempWrapper(H h)
    {
        return AfxTempWrapper<T, &CGdiObject::m_hObject, AfxTempLifetime::ForProcess>(h);
    }
    // Attaches h, or throws CResourceException when the object was not made.
    void AttachOrThrow(HGDIOBJ hObject)
    {
        if (!Attach(hObject))
            AfxThrowResourceException();
    }
};

// One kind of GDI object: its handle type, and wrappers of that type.
template <class T, class H> class CGdiObjectOf : public CGdiObject
{
public:
    using Handle = H;

    operator H() const noexcept { return static_cast<H>(m_hObject); }
    static T* FromHandle(H h) { return TempWrapper<T>(h); }
};
