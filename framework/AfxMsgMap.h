#pragma once

#include <pathpicker/framework/CPoint.h>

#include <bit>
#include <tuple>
#include <type_traits>

class CCmdTarget;
class CWnd;
class CDC;

// A handler's member pointer, kept as its bytes: every member-function pointer
// has the same size and layout, and the invoker reads it back as exactly the
// type the entry macro wrote.
struct AFX_PMSG
{
    using Generic = void (CCmdTarget::*)();
    alignas(Generic) unsigned char bytes[sizeof(Generic)];
};

// Calls an entry's handler with the message unpacked into its arguments and
// sets the message's result; FALSE when the handler declined the message.
using AfxSig = BOOL (*)(CCmdTarget& target, const AFX_PMSG& pfn, const MSG& msg, LRESULT& result);

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;
    UINT nCode;   // notification code of WM_COMMAND entries
    UINT nID;     // first control or command id
    UINT nLastID; // last id of the range
    AfxSig nSig;  // nullptr ends a map
    AFX_PMSG pfn;
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Reflected messages arrive at the child under this offset.
constexpr UINT WM_REFLECT_BASE = 0xBC00;
constexpr UINT CN_COMMAND = 0;

// The 16-bit control-colour message; the system sends WM_CTLCOLORBTN and its
// kind, which message maps file under this one.
constexpr UINT WM_CTLCOLOR = 0x0019;

template <class Pmf> constexpr AFX_PMSG AfxMsgFn(Pmf pfn) noexcept
{
    static_assert(sizeof(Pmf) == sizeof(AFX_PMSG));
    return std::bit_cast<AFX_PMSG>(pfn);
}

template <class Pmf> constexpr Pmf AfxMsgFnAs(const AFX_PMSG& pfn) noexcept
{
    static_assert(sizeof(Pmf) == sizeof(AFX_PMSG));
    return std::bit_cast<Pmf>(pfn);
}

// Wrappers for the handles a message carries (defined with CWnd's dispatch).
CWnd* AfxWndFromHandle(HWND hWnd);
CDC* AfxDCFromHandle(HDC hDC);

// The table of handler signatures. Each one names the handler's member type
// (Pmf) and unpacks the message into its arguments (Args); the result is the
// handler's value, or 0 for a void handler. A signature may also say when the
// handler declined (Handled) or give a void handler's result (kResult).
struct AfxSig_cmd_v // commands, notifications
{
    using Pmf = void (CCmdTarget::*)();
    static std::tuple<> Args(const MSG&) { return {}; }
};
struct AfxSig_cmd_b // ON_CONTROL_REFLECT_EX: FALSE lets the parent have it too
{
    using Pmf = BOOL (CCmdTarget::*)();
    static std::tuple<> Args(const MSG&) { return {}; }
    static BOOL Handled(BOOL bResult) { return bResult; }
};
struct AfxSig_v_v
{
    using Pmf = void (CWnd::*)();
    static std::tuple<> Args(const MSG&) { return {}; }
};
struct AfxSig_v_u_p // mouse buttons and moves
{
    using Pmf = void (CWnd::*)(UINT, CPoint);
    static auto Args(const MSG& m)
    {
        return std::tuple{static_cast<UINT>(m.wParam), CPoint(m.lParam)};
    }
};
template <class Id> struct AfxSig_v_id // WM_TIMER
{
    using Pmf = void (CWnd::*)(Id);
    static auto Args(const MSG& m) { return std::tuple{static_cast<Id>(m.wParam)}; }
};
struct AfxSig_b_W_u_u // WM_SETCURSOR
{
    using Pmf = BOOL (CWnd::*)(CWnd*, UINT, UINT);
    static auto Args(const MSG& m)
    {
        return std::tuple{AfxWndFromHandle(reinterpret_cast<HWND>(m.wParam)),
                          static_cast<UINT>(LOWORD(m.lParam)), static_cast<UINT>(HIWORD(m.lParam))};
    }
};
struct AfxSig_b_D // WM_ERASEBKGND
{
    using Pmf = BOOL (CWnd::*)(CDC*);
    static auto Args(const MSG& m)
    {
        return std::tuple{AfxDCFromHandle(reinterpret_cast<HDC>(m.wParam))};
    }
};
struct AfxSig_h_D_W_u // WM_CTLCOLOR: the kind follows from which WM_CTLCOLORxxx came
{
    using Pmf = HBRUSH (CWnd::*)(CDC*, CWnd*, UINT);
    static auto Args(const MSG& m)
    {
        return std::tuple{AfxDCFromHandle(reinterpret_cast<HDC>(m.wParam)),
                          AfxWndFromHandle(reinterpret_cast<HWND>(m.lParam)),
                          m.message - WM_CTLCOLORMSGBOX};
    }
};
struct AfxSig_h_D_u // reflected WM_CTLCOLOR
{
    using Pmf = HBRUSH (CWnd::*)(CDC*, UINT);
    static auto Args(const MSG& m)
    {
        return std::tuple{AfxDCFromHandle(reinterpret_cast<HDC>(m.wParam)),
                          m.message - WM_REFLECT_BASE - WM_CTLCOLORMSGBOX};
    }
    // A null brush leaves the message to the parent.
    static BOOL Handled(HBRUSH hBrush) { return hBrush != nullptr; }
};
struct AfxSig_l_w_l // ON_MESSAGE
{
    using Pmf = LRESULT (CWnd::*)(WPARAM, LPARAM);
    static auto Args(const MSG& m) { return std::tuple{m.wParam, m.lParam}; }
};
struct AfxSig_v_W // focus, capture
{
    using Pmf = void (CWnd::*)(CWnd*);
    // WM_CAPTURECHANGED names the new capture window in lParam; focus
    // messages name the other window in wParam.
    static auto Args(const MSG& m)
    {
        return std::tuple{AfxWndFromHandle(
            reinterpret_cast<HWND>(m.message == WM_CAPTURECHANGED ? m.lParam : m.wParam))};
    }
};
struct AfxSig_v_u_W_b // WM_ACTIVATE
{
    using Pmf = void (CWnd::*)(UINT, CWnd*, BOOL);
    static auto Args(const MSG& m)
    {
        return std::tuple{static_cast<UINT>(LOWORD(m.wParam)),
                          AfxWndFromHandle(reinterpret_cast<HWND>(m.lParam)),
                          static_cast<BOOL>(HIWORD(m.wParam) != 0)};
    }
};
struct AfxSig_v_b // WM_ENABLE
{
    using Pmf = void (CWnd::*)(BOOL);
    static auto Args(const MSG& m) { return std::tuple{static_cast<BOOL>(m.wParam)}; }
};
struct AfxSig_v_i_dis // WM_DRAWITEM
{
    using Pmf = void (CWnd::*)(int, LPDRAWITEMSTRUCT);
    static auto Args(const MSG& m)
    {
        return std::tuple{static_cast<int>(m.wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(m.lParam)};
    }
    static constexpr LRESULT kResult = TRUE;
};
struct AfxSig_v_u_u_u // keys and characters
{
    using Pmf = void (CWnd::*)(UINT, UINT, UINT);
    static auto Args(const MSG& m)
    {
        return std::tuple{static_cast<UINT>(m.wParam), static_cast<UINT>(LOWORD(m.lParam)),
                          static_cast<UINT>(HIWORD(m.lParam))};
    }
};
struct AfxSig_u_v // WM_GETDLGCODE
{
    using Pmf = UINT (CWnd::*)();
    static std::tuple<> Args(const MSG&) { return {}; }
};
struct AfxSig_l_v // WM_THEMECHANGED
{
    using Pmf = LRESULT (CWnd::*)();
    static std::tuple<> Args(const MSG&) { return {}; }
};
struct AfxSig_v_u_s // WM_SETTINGCHANGE: the flag, and the section's name or null
{
    using Pmf = void (CWnd::*)(UINT, LPCTSTR);
    static auto Args(const MSG& m)
    {
        return std::tuple{static_cast<UINT>(m.wParam), reinterpret_cast<LPCTSTR>(m.lParam)};
    }
};
struct AfxSig_v_u_u_r // WM_DPICHANGED: the new horizontal and vertical DPI, the suggested rectangle
{
    using Pmf = void (CWnd::*)(UINT, UINT, LPRECT);
    static auto Args(const MSG& m)
    {
        return std::tuple{static_cast<UINT>(LOWORD(m.wParam)), static_cast<UINT>(HIWORD(m.wParam)),
                          reinterpret_cast<LPRECT>(m.lParam)};
    }
};

template <class Pmf> struct AfxPmfOf;
template <class R, class T, class... A> struct AfxPmfOf<R (T::*)(A...)>
{
    using Class = T;
    using Result = R;
};

template <class R> LRESULT AfxToResult(R value) noexcept
{
    if constexpr (std::is_pointer_v<R>)
        return reinterpret_cast<LRESULT>(value);
    else
        return static_cast<LRESULT>(value);
}

// The one invoker of a signature: every entry of that signature points here.
template <class Sig>
BOOL AfxInvoke(CCmdTarget& target, const AFX_PMSG& pfn, const MSG& msg, LRESULT& result)
{
    using Pmf = typename Sig::Pmf;
    using R = typename AfxPmfOf<Pmf>::Result;
    auto& object = static_cast<typename AfxPmfOf<Pmf>::Class&>(target);
    const Pmf f = AfxMsgFnAs<Pmf>(pfn);
    const auto call = [&](auto... args) { return (object.*f)(args...); };
    if constexpr (std::is_void_v<R>)
    {
        std::apply(call, Sig::Args(msg));
        if constexpr (requires { Sig::kResult; })
            result = Sig::kResult;
        else
            result = 0;
        return TRUE;
    }
    else
    {
        const R value = std::apply(call, Sig::Args(msg));
        result = AfxToResult(value);
        if constexpr (requires { Sig::Handled(value); })
            return Sig::Handled(value);
        else
            return TRUE;
    }
}

#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
    static const AFX_MSGMAP* GetThisMessageMap();                                                  \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const                                              \
    {                                                                                              \
        return GetThisMessageMap();                                                                \
    }                                                                                              \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                \
    {                                                                                              \
        using ThisClass [[maybe_unused]] = theClass;                                               \
        using TheBaseClass = baseClass;                                                            \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                          \
    {                                                                                              \
        0, 0, 0, 0, nullptr, {}                                                                    \
    }                                                                                              \
    }                                                                                              \
    ;                                                                                              \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};  \
    return &messageMap;                                                                            \
    }

// The cast to the signature's exact member type makes a handler of another
// signature fail to compile.
#define AFX_ENTRY(msg, code, id, lastId, sig, fn)                                                  \
    {msg, code, id, lastId, &AfxInvoke<sig>, AfxMsgFn(static_cast<sig::Pmf>(&ThisClass::fn))},

// Commands and notifications
#define ON_COMMAND(id, memberFxn)                                                                  \
    AFX_ENTRY(WM_COMMAND, CN_COMMAND, static_cast<WORD>(id), static_cast<WORD>(id), AfxSig_cmd_v,  \
              memberFxn)
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                     \
    AFX_ENTRY(WM_COMMAND, static_cast<WORD>(wNotifyCode), static_cast<WORD>(id),                   \
              static_cast<WORD>(id), AfxSig_cmd_v, memberFxn)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                                 \
    AFX_ENTRY(WM_REFLECT_BASE + WM_COMMAND, static_cast<WORD>(wNotifyCode), 0, 0, AfxSig_cmd_v,    \
              memberFxn)
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn)                                              \
    AFX_ENTRY(WM_REFLECT_BASE + WM_COMMAND, static_cast<WORD>(wNotifyCode), 0, 0, AfxSig_cmd_b,    \
              memberFxn)
#define ON_MESSAGE(message, memberFxn) AFX_ENTRY(message, 0, 0, 0, AfxSig_l_w_l, memberFxn)

// Window messages, with the handler names the entries fix
#define AFX_WM_ENTRY(msg, sig, fn) AFX_ENTRY(msg, 0, 0, 0, sig, fn)
#define ON_WM_MOUSEMOVE() AFX_WM_ENTRY(WM_MOUSEMOVE, AfxSig_v_u_p, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_WM_ENTRY(WM_LBUTTONDOWN, AfxSig_v_u_p, OnLButtonDown)
// OnTimer takes the timer id as UINT_PTR, or as UINT as older code declares it:
// on i686 the two are one type, on x86-64 the entry takes whichever the handler has.
template <class Pmf> struct AfxTimerArgOf
{
    using type = UINT_PTR;
};
template <class T, class R> struct AfxTimerArgOf<R (T::*)(UINT)>
{
    using type = UINT;
};
template <class Pmf> using AfxTimerSig = AfxSig_v_id<typename AfxTimerArgOf<Pmf>::type>;
#define ON_WM_TIMER() AFX_WM_ENTRY(WM_TIMER, AfxTimerSig<decltype(&ThisClass::OnTimer)>, OnTimer)
#define ON_WM_SETCURSOR() AFX_WM_ENTRY(WM_SETCURSOR, AfxSig_b_W_u_u, OnSetCursor)
#define ON_WM_ERASEBKGND() AFX_WM_ENTRY(WM_ERASEBKGND, AfxSig_b_D, OnEraseBkgnd)
#define ON_WM_CTLCOLOR() AFX_WM_ENTRY(WM_CTLCOLOR, AfxSig_h_D_W_u, OnCtlColor)
#define ON_WM_CTLCOLOR_REFLECT() AFX_WM_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, AfxSig_h_D_u, CtlColor)
#define ON_WM_CAPTURECHANGED() AFX_WM_ENTRY(WM_CAPTURECHANGED, AfxSig_v_W, OnCaptureChanged)
#define ON_WM_KILLFOCUS() AFX_WM_ENTRY(WM_KILLFOCUS, AfxSig_v_W, OnKillFocus)
#define ON_WM_SETFOCUS() AFX_WM_ENTRY(WM_SETFOCUS, AfxSig_v_W, OnSetFocus)
#define ON_WM_SYSCOLORCHANGE() AFX_WM_ENTRY(WM_SYSCOLORCHANGE, AfxSig_v_v, OnSysColorChange)
#define ON_WM_ACTIVATE() AFX_WM_ENTRY(WM_ACTIVATE, AfxSig_v_u_W_b, OnActivate)
#define ON_WM_ENABLE() AFX_WM_ENTRY(WM_ENABLE, AfxSig_v_b, OnEnable)
#define ON_WM_CANCELMODE() AFX_WM_ENTRY(WM_CANCELMODE, AfxSig_v_v, OnCancelMode)
#define ON_WM_PAINT() AFX_WM_ENTRY(WM_PAINT, AfxSig_v_v, OnPaint)
#define ON_WM_DESTROY() AFX_WM_ENTRY(WM_DESTROY, AfxSig_v_v, OnDestroy)
#define ON_WM_DRAWITEM() AFX_WM_ENTRY(WM_DRAWITEM, AfxSig_v_i_dis, OnDrawItem)
#define ON_WM_KEYDOWN() AFX_WM_ENTRY(WM_KEYDOWN, AfxSig_v_u_u_u, OnKeyDown)
#define ON_WM_GETDLGCODE() AFX_WM_ENTRY(WM_GETDLGCODE, AfxSig_u_v, OnGetDlgCode)
#define ON_WM_THEMECHANGED() AFX_WM_ENTRY(WM_THEMECHANGED, AfxSig_l_v, OnThemeChanged)
#define ON_WM_SETTINGCHANGE() AFX_WM_ENTRY(WM_SETTINGCHANGE, AfxSig_v_u_s, OnSettingChange)
#define ON_WM_DPICHANGED() AFX_WM_ENTRY(WM_DPICHANGED, AfxSig_v_u_u_r, OnDpiChanged)
