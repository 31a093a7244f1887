#pragma once

#include <memory>
#include <unordered_map>

// Wrapper objects for handles the program does not own (FromHandle of a
// foreign window or a DC). Such a wrapper lives until the outermost message
// returns, or, when made outside any message, until the next idle point of a
// modal loop; the handle itself is never released.
//
// GDI object wrappers (the previous object a SelectObject hands back) are kept
// for the process instead: controls hold such a pointer across messages to
// select the old object back later. They hold nothing but the handle value, and
// handle values are reused, so there is at most one per value.
class CTempMapBase
{
public:
    CTempMapBase();
    CTempMapBase(const CTempMapBase&) = delete;
    CTempMapBase& operator=(const CTempMapBase&) = delete;
    virtual ~CTempMapBase();

    // bIncludeTopLevel: also the wrappers made outside any message.
    virtual void Clear(bool bIncludeTopLevel) = 0;

    static void ClearAll(bool bIncludeTopLevel);
};

// Depth of window-procedure calls on the thread; 0 outside any message.
int AfxGetMessageDepth();

enum class AfxTempLifetime
{
    UntilIdle,
    ForProcess
};

template <class T, class H> class CTempMap : public CTempMapBase
{
public:
    // detach(T&) clears the wrapper's handle so its destructor releases nothing.
    using Detacher = void (*)(T&);
    using Lifetime = AfxTempLifetime;

    explicit CTempMap(Detacher detach, Lifetime lifetime = Lifetime::UntilIdle)
        : m_detach(detach), m_lifetime(lifetime)
    {
    }
    ~CTempMap() override { ClearEntries(true); }

    template <class Make> T* Get(H h, Make make)
    {
        auto it = m_map.find(h);
        if (it != m_map.end())
            return it->second.pObject.get();
        Entry entry{make(h), AfxGetMessageDepth() == 0};
        T* p = entry.pObject.get();
        m_map.emplace(h, std::move(entry));
        return p;
    }

    void Clear(bool bIncludeTopLevel) override
    {
        if (m_lifetime == Lifetime::UntilIdle)
            ClearEntries(bIncludeTopLevel);
    }

private:
    void ClearEntries(bool bIncludeTopLevel)
    {
        for (auto it = m_map.begin(); it != m_map.end();)
        {
            if (bIncludeTopLevel || !it->second.bTopLevel)
            {
                m_detach(*it->second.pObject);
                it = m_map.erase(it);
            }
            else
                ++it;
        }
    }

    struct Entry
    {
        std::unique_ptr<T> pObject;
        bool bTopLevel;
    };
    Detacher m_detach;
    Lifetime m_lifetime;
    std::unordered_map<H, Entry> m_map;
};

// The temporary wrapper of h for a class whose handle is the member pHandle:
// made on first use, its handle cleared before it goes so that it releases
// nothing.
template <class T, auto pHandle, AfxTempLifetime lifetime, class H> T* AfxTempWrapper(H h)
{
    if (h == nullptr)
        return nullptr;
    static CTempMap<T, H> map([](T& t) { t.*pHandle = nullptr; }, lifetime);
    return map.Get(h,
                   [](H hNew)
                   {
                       auto p = std::make_unique<T>();
                       (*p).*pHandle = hNew;
                       return p;
                   });
}
