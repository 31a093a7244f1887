/*
 * Reads a window through the accessibility interface and records the events it raises. ReadFacts
 * gets the client object, asks each property for Self() and copies the answers into plain values,
 * so no COM object or BSTR outlives the call. WinEventLog installs a hook whose callback appends
 * to one list shared by all logs, and the callback runs only while the hooking thread pumps
 * messages.
 */
#include "tests/win/support/AccessibleReader.h"

#include "tests/win/support/WindowDriver.h"

#include <vector>

namespace pp::test
{
VARIANT Self()
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = CHILDID_SELF;
    return v;
}

namespace
{

// Takes ownership of the text and frees it. A null BSTR, which means the property has no value,
// becomes an empty string.
std::string Narrow(BSTR text)
{
    if (!text)
        return {};
    const int n = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, -1, s.data(), n, nullptr, nullptr);
    // The length of -1 makes the converted size include the closing zero, which is cut off here:
    // "OK" converts to 3 bytes and keeps 2.
    s.resize(s.size() - 1);
    SysFreeString(text);
    return s;
}

struct SeenEvent
{
    DWORD event;
    HWND hwnd;
};
// Global because a hook callback receives no pointer of the caller's own.
std::vector<SeenEvent> g_events;

void CALLBACK RecordEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG idObject, LONG idChild, DWORD,
                          DWORD)
{
    // Drops events of carets, scroll bars and child elements, so the count is of the client area
    // alone.
    if (idObject == OBJID_CLIENT && idChild == CHILDID_SELF)
        g_events.push_back({event, hwnd});
}

template <class Getter> std::string ReadString(Getter get)
{
    BSTR text = nullptr;
    // The marker keeps a failed call apart from a property that is merely empty.
    if (FAILED(get(&text)))
        return "<failed>";
    return Narrow(text);
}
} // namespace

IAccessible* ClientObjectOf(HWND hwnd)
{
    void* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(hwnd, OBJID_CLIENT, __uuidof(IAccessible), &object)))
        return nullptr;
    return static_cast<IAccessible*>(object);
}

AccessibleFacts ReadFacts(HWND hwnd)
{
    AccessibleFacts facts;
    IAccessible* acc = ClientObjectOf(hwnd);
    if (!acc)
        return facts;
    facts.found = true;
    VARIANT v;
    VariantInit(&v);
    if (SUCCEEDED(acc->get_accRole(Self(), &v)) && v.vt == VT_I4)
        facts.role = v.lVal;
    // Cleared so that the same variant can receive the next property.
    VariantClear(&v);
    if (SUCCEEDED(acc->get_accState(Self(), &v)) && v.vt == VT_I4)
        facts.state = v.lVal;
    VariantClear(&v);
    facts.name = ReadString([&](BSTR* p) { return acc->get_accName(Self(), p); });
    facts.value = ReadString([&](BSTR* p) { return acc->get_accValue(Self(), p); });
    facts.defaultAction = ReadString([&](BSTR* p) { return acc->get_accDefaultAction(Self(), p); });
    facts.shortcut = ReadString([&](BSTR* p) { return acc->get_accKeyboardShortcut(Self(), p); });
    acc->Release();
    return facts;
}

HRESULT DoDefaultAction(HWND hwnd)
{
    IAccessible* acc = ClientObjectOf(hwnd);
    if (!acc)
        return E_NOINTERFACE;
    const HRESULT hr = acc->accDoDefaultAction(Self());
    acc->Release();
    return hr;
}

std::string StateNames(long state)
{
    const struct
    {
        long bit;
        const char* name;
    } names[] = {{STATE_SYSTEM_FOCUSED, "focused"},         {STATE_SYSTEM_FOCUSABLE, "focusable"},
                 {STATE_SYSTEM_UNAVAILABLE, "unavailable"}, {STATE_SYSTEM_PRESSED, "pressed"},
                 {STATE_SYSTEM_CHECKED, "checked"},         {STATE_SYSTEM_HOTTRACKED, "hot"},
                 {STATE_SYSTEM_LINKED, "linked"},           {STATE_SYSTEM_TRAVERSED, "traversed"}};
    std::string text;
    // Names follow the table's order, and bits outside it are ignored: focused plus pressed gives
    // "focused|pressed".
    for (const auto& n : names)
        if (state & n.bit)
            text += std::string(text.empty() ? "" : "|") + n.name;
    return text.empty() ? "none" : text;
}

WinEventLog::WinEventLog(DWORD processId)
    : m_hook(SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE, nullptr, RecordEvent,
                             processId, 0, WINEVENT_OUTOFCONTEXT))
{
    // Clearing after hooking loses nothing, since events arrive only once this thread pumps. It
    // also empties what an earlier log recorded.
    g_events.clear();
}

WinEventLog::~WinEventLog()
{
    if (m_hook)
        UnhookWinEvent(m_hook);
}

int WinEventLog::Count(DWORD event, HWND hwnd)
{
    int n = 0;
    for (const SeenEvent& e : g_events)
        n += e.event == event && e.hwnd == hwnd ? 1 : 0;
    return n;
}

bool WinEventLog::WaitFor(DWORD event, HWND hwnd)
{
    // The list is not cleared here, so an event recorded before the call counts too.
    return PumpUntil([&] { return Count(event, hwnd) > 0; }, 15000);
}
} // namespace pp::test
