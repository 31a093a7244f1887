#pragma once

#include <windows.h>

#include <bit>

class CCmdTarget;

// Handler signatures a message-map entry can carry. The entry macros cast the
// handler to the exact member type of its signature first, so a handler with a
// different signature does not compile; dispatch casts back to that type.
enum AfxSig : UINT
{
    AfxSig_end = 0,
    AfxSig_cmd_v,   // void ()                       commands, notifications
    AfxSig_cmd_b,   // BOOL ()                       ON_CONTROL_REFLECT_EX
    AfxSig_v_v,     // void ()
    AfxSig_v_u_p,   // void (UINT, CPoint)           mouse buttons and moves
    AfxSig_v_up,    // void (UINT_PTR)               WM_TIMER
    AfxSig_v_u,     // void (UINT)                   WM_TIMER, 64-bit builds
    AfxSig_b_W_u_u, // BOOL (CWnd*, UINT, UINT)      WM_SETCURSOR
    AfxSig_b_D,     // BOOL (CDC*)                   WM_ERASEBKGND
    AfxSig_h_D_W_u, // HBRUSH (CDC*, CWnd*, UINT)    WM_CTLCOLOR
    AfxSig_h_D_u,   // HBRUSH (CDC*, UINT)           reflected WM_CTLCOLOR
    AfxSig_l_w_l,   // LRESULT (WPARAM, LPARAM)      ON_MESSAGE
    AfxSig_v_W,     // void (CWnd*)                  focus, capture
    AfxSig_v_u_W_b, // void (UINT, CWnd*, BOOL)      WM_ACTIVATE
    AfxSig_v_b,     // void (BOOL)                   WM_ENABLE
    AfxSig_v_u_l,   // void (UINT, LPARAM)           WM_SYSCOMMAND
    AfxSig_hc_v,    // HCURSOR ()                    WM_QUERYDRAGICON
    AfxSig_v_i_dis, // void (int, LPDRAWITEMSTRUCT)  WM_DRAWITEM
    AfxSig_i_cs,    // int (LPCREATESTRUCT)          WM_CREATE
    AfxSig_v_u_i_i, // void (UINT, int, int)         WM_SIZE
    AfxSig_v_b_u,   // void (BOOL, UINT)             WM_SHOWWINDOW
    AfxSig_v_u_u_u, // void (UINT, UINT, UINT)       keys and characters
    AfxSig_u_v,     // UINT ()                       WM_GETDLGCODE
    AfxSig_v_W_p,   // void (CWnd*, CPoint)          WM_CONTEXTMENU
};

// A handler's member pointer, kept as its bytes: every member-function pointer
// has the same size and layout, and the dispatcher reads it back as exactly the
// type the entry macro wrote.
struct AFX_PMSG
{
    using Generic = void (CCmdTarget::*)();
    alignas(Generic) unsigned char bytes[sizeof(Generic)];
};

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;
    UINT nCode;   // notification code of WM_COMMAND entries
    UINT nID;     // first control or command id
    UINT nLastID; // last id of the range
    AfxSig nSig;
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
        0, 0, 0, 0, AfxSig_end, {}                                                                 \
    }                                                                                              \
    }                                                                                              \
    ;                                                                                              \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};  \
    return &messageMap;                                                                            \
    }

#define AFX_ENTRY(msg, code, id, lastId, sig, type, fn)                                            \
    {msg, code, id, lastId, sig, AfxMsgFn(static_cast<type>(&ThisClass::fn))},

// Commands and notifications
#define ON_COMMAND(id, memberFxn)                                                                  \
    AFX_ENTRY(WM_COMMAND, CN_COMMAND, static_cast<WORD>(id), static_cast<WORD>(id), AfxSig_cmd_v,  \
              void (CCmdTarget::*)(), memberFxn)
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                    \
    AFX_ENTRY(WM_COMMAND, CN_COMMAND, static_cast<WORD>(id), static_cast<WORD>(idLast),            \
              AfxSig_cmd_v, void (CCmdTarget::*)(), memberFxn)
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                     \
    AFX_ENTRY(WM_COMMAND, static_cast<WORD>(wNotifyCode), static_cast<WORD>(id),                   \
              static_cast<WORD>(id), AfxSig_cmd_v, void (CCmdTarget::*)(), memberFxn)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                                 \
    AFX_ENTRY(WM_REFLECT_BASE + WM_COMMAND, static_cast<WORD>(wNotifyCode), 0, 0, AfxSig_cmd_v,    \
              void(CCmdTarget::*)(), memberFxn)
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn)                                              \
    AFX_ENTRY(WM_REFLECT_BASE + WM_COMMAND, static_cast<WORD>(wNotifyCode), 0, 0, AfxSig_cmd_b,    \
              BOOL(CCmdTarget::*)(), memberFxn)
#define ON_MESSAGE(message, memberFxn)                                                             \
    AFX_ENTRY(message, 0, 0, 0, AfxSig_l_w_l, LRESULT (CWnd::*)(WPARAM, LPARAM), memberFxn)

// Window messages, with the handler names and signatures the entries fix
#define AFX_WM_ENTRY(msg, sig, type, fn) AFX_ENTRY(msg, 0, 0, 0, sig, type, fn)
#define ON_WM_MOUSEMOVE()                                                                          \
    AFX_WM_ENTRY(WM_MOUSEMOVE, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), OnMouseMove)
#define ON_WM_LBUTTONDOWN()                                                                        \
    AFX_WM_ENTRY(WM_LBUTTONDOWN, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP()                                                                          \
    AFX_WM_ENTRY(WM_LBUTTONUP, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK()                                                                      \
    AFX_WM_ENTRY(WM_LBUTTONDBLCLK, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN()                                                                        \
    AFX_WM_ENTRY(WM_RBUTTONDOWN, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), OnRButtonDown)
#define ON_WM_RBUTTONUP()                                                                          \
    AFX_WM_ENTRY(WM_RBUTTONUP, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), OnRButtonUp)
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
template <class Pmf> using AfxTimerArg = typename AfxTimerArgOf<Pmf>::type;
template <class Pmf> constexpr AfxSig AfxTimerSig() noexcept
{
    return sizeof(AfxTimerArg<Pmf>) == sizeof(UINT_PTR) ? AfxSig_v_up : AfxSig_v_u;
}
#define ON_WM_TIMER()                                                                              \
    AFX_WM_ENTRY(WM_TIMER, AfxTimerSig<decltype(&ThisClass::OnTimer)>(),                           \
                 void (CWnd::*)(AfxTimerArg<decltype(&ThisClass::OnTimer)>), OnTimer)
#define ON_WM_SETCURSOR()                                                                          \
    AFX_WM_ENTRY(WM_SETCURSOR, AfxSig_b_W_u_u, BOOL (CWnd::*)(CWnd*, UINT, UINT), OnSetCursor)
#define ON_WM_ERASEBKGND()                                                                         \
    AFX_WM_ENTRY(WM_ERASEBKGND, AfxSig_b_D, BOOL (CWnd::*)(CDC*), OnEraseBkgnd)
#define ON_WM_CTLCOLOR()                                                                           \
    AFX_WM_ENTRY(WM_CTLCOLOR, AfxSig_h_D_W_u, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor)
#define ON_WM_CTLCOLOR_REFLECT()                                                                   \
    AFX_WM_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, AfxSig_h_D_u, HBRUSH(CWnd::*)(CDC*, UINT), CtlColor)
#define ON_WM_CAPTURECHANGED()                                                                     \
    AFX_WM_ENTRY(WM_CAPTURECHANGED, AfxSig_v_W, void (CWnd::*)(CWnd*), OnCaptureChanged)
#define ON_WM_KILLFOCUS() AFX_WM_ENTRY(WM_KILLFOCUS, AfxSig_v_W, void (CWnd::*)(CWnd*), OnKillFocus)
#define ON_WM_SETFOCUS() AFX_WM_ENTRY(WM_SETFOCUS, AfxSig_v_W, void (CWnd::*)(CWnd*), OnSetFocus)
#define ON_WM_SYSCOLORCHANGE()                                                                     \
    AFX_WM_ENTRY(WM_SYSCOLORCHANGE, AfxSig_v_v, void (CWnd::*)(), OnSysColorChange)
#define ON_WM_ACTIVATE()                                                                           \
    AFX_WM_ENTRY(WM_ACTIVATE, AfxSig_v_u_W_b, void (CWnd::*)(UINT, CWnd*, BOOL), OnActivate)
#define ON_WM_ENABLE() AFX_WM_ENTRY(WM_ENABLE, AfxSig_v_b, void (CWnd::*)(BOOL), OnEnable)
#define ON_WM_CANCELMODE() AFX_WM_ENTRY(WM_CANCELMODE, AfxSig_v_v, void (CWnd::*)(), OnCancelMode)
#define ON_WM_PAINT() AFX_WM_ENTRY(WM_PAINT, AfxSig_v_v, void (CWnd::*)(), OnPaint)
#define ON_WM_DESTROY() AFX_WM_ENTRY(WM_DESTROY, AfxSig_v_v, void (CWnd::*)(), OnDestroy)
#define ON_WM_CLOSE() AFX_WM_ENTRY(WM_CLOSE, AfxSig_v_v, void (CWnd::*)(), OnClose)
#define ON_WM_SYSCOMMAND()                                                                         \
    AFX_WM_ENTRY(WM_SYSCOMMAND, AfxSig_v_u_l, void (CWnd::*)(UINT, LPARAM), OnSysCommand)
#define ON_WM_QUERYDRAGICON()                                                                      \
    AFX_WM_ENTRY(WM_QUERYDRAGICON, AfxSig_hc_v, HCURSOR (CWnd::*)(), OnQueryDragIcon)
#define ON_WM_DRAWITEM()                                                                           \
    AFX_WM_ENTRY(WM_DRAWITEM, AfxSig_v_i_dis, void (CWnd::*)(int, LPDRAWITEMSTRUCT), OnDrawItem)
#define ON_WM_CREATE() AFX_WM_ENTRY(WM_CREATE, AfxSig_i_cs, int (CWnd::*)(LPCREATESTRUCT), OnCreate)
#define ON_WM_SIZE() AFX_WM_ENTRY(WM_SIZE, AfxSig_v_u_i_i, void (CWnd::*)(UINT, int, int), OnSize)
#define ON_WM_SHOWWINDOW()                                                                         \
    AFX_WM_ENTRY(WM_SHOWWINDOW, AfxSig_v_b_u, void (CWnd::*)(BOOL, UINT), OnShowWindow)
#define ON_WM_KEYDOWN()                                                                            \
    AFX_WM_ENTRY(WM_KEYDOWN, AfxSig_v_u_u_u, void (CWnd::*)(UINT, UINT, UINT), OnKeyDown)
#define ON_WM_KEYUP()                                                                              \
    AFX_WM_ENTRY(WM_KEYUP, AfxSig_v_u_u_u, void (CWnd::*)(UINT, UINT, UINT), OnKeyUp)
#define ON_WM_CHAR() AFX_WM_ENTRY(WM_CHAR, AfxSig_v_u_u_u, void (CWnd::*)(UINT, UINT, UINT), OnChar)
#define ON_WM_GETDLGCODE() AFX_WM_ENTRY(WM_GETDLGCODE, AfxSig_u_v, UINT (CWnd::*)(), OnGetDlgCode)
#define ON_WM_CONTEXTMENU()                                                                        \
    AFX_WM_ENTRY(WM_CONTEXTMENU, AfxSig_v_W_p, void (CWnd::*)(CWnd*, CPoint), OnContextMenu)
