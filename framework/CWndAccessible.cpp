#include <pathpicker/framework/CWndAccessible.h>

#include <pathpicker/framework/AfxWin.h>
#include <pathpicker/framework/CWnd.h>
#include <pathpicker/framework/MnemonicText.h>

#include <string>

using namespace pathpicker;

namespace
{
// The two overloads let ToBstr compile whether CString holds wide or narrow characters. A build
// uses just one of them, hence maybe_unused.
[[maybe_unused]] std::wstring Wide(const std::wstring& text)
{
    return text;
}

[[maybe_unused]] std::wstring Wide(const std::string& text)
{
    const int len = static_cast<int>(text.size());
    // This call only measures. With an explicit length no terminator is counted, so n is exactly
    // the number of characters the second call writes.
    const int n = ::MultiByteToWideChar(CP_ACP, 0, text.data(), len, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.data(), len, wide.data(), n);
    return wide;
}

// S_FALSE with no string for empty text, as the interface asks for a missing property.
HRESULT ToBstr(const CString& text, BSTR* pOut)
{
    if (!pOut)
        return E_POINTER;
    *pOut = nullptr;
    if (text.IsEmpty())
        return S_FALSE;
    // The length is passed on explicitly, so the BSTR does not depend on a terminator. It belongs
    // to the caller, who frees it with SysFreeString.
    const std::wstring wide = Wide(text.str());
    *pOut = ::SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    return *pOut ? S_OK : E_OUTOFMEMORY;
}

// Initialises the variant rather than clearing it: an out parameter may arrive with arbitrary
// contents, which must not be released as if they were a value.
HRESULT ToVariant(LONG value, VARIANT* pOut)
{
    if (!pOut)
        return E_POINTER;
    ::VariantInit(pOut);
    pOut->vt = VT_I4;
    pOut->lVal = value;
    return S_OK;
}

// The bits the control decides; the standard object keeps the others.
constexpr LONG kOwnedStates = STATE_SYSTEM_FOCUSED | STATE_SYSTEM_FOCUSABLE |
                              STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_PRESSED |
                              STATE_SYSTEM_CHECKED | STATE_SYSTEM_HOTTRACKED | STATE_SYSTEM_LINKED |
                              STATE_SYSTEM_TRAVERSED;
} // namespace

// Runs when the control's Ptr lets go. Disconnect comes first, while the owner's reference still
// keeps the object alive; Release alone would leave an object held by a screen reader connected to
// a window that is going away.
void CWndAccessible::Disconnector::operator()(CWndAccessible* p) const
{
    p->Disconnect();
    p->Release();
}

// The new object starts with one reference, which belongs to its creator. If the standard object
// cannot be made, m_pStandard stays null, the object counts as disconnected from the start and
// Answer returns 0.
CWndAccessible::CWndAccessible(HWND hWnd) : m_hWnd(hWnd)
{
    void* pStandard = nullptr;
    if (SUCCEEDED(
            ::CreateStdAccessibleObject(hWnd, OBJID_CLIENT, __uuidof(IAccessible), &pStandard)))
        m_pStandard = static_cast<IAccessible*>(pStandard);
}

CWndAccessible::~CWndAccessible()
{
    // Disconnect has normally released this already and set it to null; the check covers an object
    // whose last reference goes without a Disconnect.
    if (m_pStandard)
        m_pStandard->Release();
}

LRESULT CWndAccessible::Answer(WPARAM wParam)
{
    if (!Connected())
        return 0;
    EnsureApartment();
    // The cast picks one of the two COM bases, since a plain conversion to IUnknown would be
    // ambiguous. The result is either a reference for the client or a failed HRESULT, and a
    // failure becomes 0 so that it is not sent out as an object.
    const LRESULT result =
        ::LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(this));
    return FAILED(static_cast<HRESULT>(result)) ? 0 : result;
}

void CWndAccessible::Disconnect()
{
    // A second call, or one on an object that never got its standard object, ends here.
    if (!m_pStandard)
        return;
    // The members are cleared before the release, so a call that comes in while the standard
    // object is being let go already finds this object disconnected.
    IAccessible* pStandard = m_pStandard;
    m_pStandard = nullptr;
    m_hWnd = nullptr;
    pStandard->Release();
    // Proxies in other processes lose their references too, so the object goes.
    AddRef();
    ::CoDisconnectObject(static_cast<IAccessible*>(this), 0);
    // Balances only a successful CoInitializeEx of this object, so it must happen on the thread
    // that called Answer. The flag is read after CoDisconnectObject, which is one reason for the
    // temporary reference taken above.
    if (m_bApartmentHeld)
    {
        m_bApartmentHeld = false;
        ::CoUninitialize();
    }
    // Drops the temporary reference. This may delete the object, so no member may be used after
    // it.
    Release();
}

void CWndAccessible::EnsureApartment()
{
    // One attempt per object: the flag is set before the outcome is known, so a refusal is not
    // retried on later requests.
    if (m_bApartmentTried)
        return;
    m_bApartmentTried = true;
    // S_FALSE joins the apartment the thread already has and is balanced all the same; a
    // multithreaded thread refuses (RPC_E_CHANGED_MODE) and its own apartment serves.
    m_bApartmentHeld = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

HRESULT CWndAccessible::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    // IUnknown is given through the IAccessible base each time, because COM clients compare
    // IUnknown pointers to tell whether two interfaces belong to the same object. IDispatch is a
    // base of IAccessible and shares its pointer.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == __uuidof(IAccessible))
        *ppv = static_cast<IAccessible*>(this);
    else if (riid == IID_IOleWindow)
        *ppv = static_cast<IOleWindow*>(this);
    else
    {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG CWndAccessible::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_nRefs));
}

ULONG CWndAccessible::Release()
{
    // The count is kept in a local because m_nRefs no longer exists after the delete.
    const LONG n = ::InterlockedDecrement(&m_nRefs);
    if (n == 0)
        delete this;
    return static_cast<ULONG>(n);
}

HRESULT CWndAccessible::GetTypeInfoCount(UINT* pctinfo)
{
    if (!pctinfo)
        return E_POINTER;
    *pctinfo = 0;
    return S_OK;
}

HRESULT CWndAccessible::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo)
{
    if (ppTInfo)
        *ppTInfo = nullptr;
    return E_NOTIMPL;
}

HRESULT CWndAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

HRESULT CWndAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

HRESULT CWndAccessible::get_accParent(IDispatch** ppdispParent)
{
    // Standard runs the lambda before it returns, so capturing the arguments by reference is
    // enough here and in the forwarding methods below.
    return Standard([&](IAccessible& s) { return s.get_accParent(ppdispParent); });
}

HRESULT CWndAccessible::get_accChildCount(long* pcountChildren)
{
    return Standard([&](IAccessible& s) { return s.get_accChildCount(pcountChildren); });
}

HRESULT CWndAccessible::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    return Standard([&](IAccessible& s) { return s.get_accChild(varChild, ppdispChild); });
}

HRESULT CWndAccessible::get_accName(VARIANT varChild, BSTR* pszName)
{
    return SelfOrStandard(
        varChild, [&] { return ToBstr(Name(), pszName); },
        [&](IAccessible& s) { return s.get_accName(varChild, pszName); });
}

HRESULT CWndAccessible::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    // Not SelfOrStandard, because an empty Value also falls back to the standard object. For a
    // child other than the control itself Value is not asked at all.
    return Standard(
        [&](IAccessible& s)
        {
            const CString value = IsSelf(varChild) ? Value() : CString();
            return value.IsEmpty() ? s.get_accValue(varChild, pszValue) : ToBstr(value, pszValue);
        });
}

HRESULT CWndAccessible::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    return Standard([&](IAccessible& s) { return s.get_accDescription(varChild, pszDescription); });
}

HRESULT CWndAccessible::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    return SelfOrStandard(
        varChild, [&] { return ToVariant(Role(), pvarRole); },
        [&](IAccessible& s) { return s.get_accRole(varChild, pvarRole); });
}

HRESULT CWndAccessible::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    return SelfOrStandard(
        varChild,
        [&]
        {
            // The standard state is fetched first so that State can build on it. If that fails or
            // yields something other than VT_I4, State gets 0 and the query still succeeds.
            // m_pStandard needs no check, as SelfOrStandard has made sure of the connection.
            VARIANT standard;
            ::VariantInit(&standard);
            LONG standardState = 0;
            if (SUCCEEDED(m_pStandard->get_accState(varChild, &standard)) && standard.vt == VT_I4)
                standardState = standard.lVal;
            ::VariantClear(&standard);
            return ToVariant(State(standardState), pvarState);
        },
        [&](IAccessible& s) { return s.get_accState(varChild, pvarState); });
}

HRESULT CWndAccessible::get_accHelp(VARIANT varChild, BSTR* pszHelp)
{
    return Standard([&](IAccessible& s) { return s.get_accHelp(varChild, pszHelp); });
}

HRESULT CWndAccessible::get_accHelpTopic(BSTR* pszHelpFile, VARIANT varChild, long* pidTopic)
{
    return Standard([&](IAccessible& s)
                    { return s.get_accHelpTopic(pszHelpFile, varChild, pidTopic); });
}

HRESULT CWndAccessible::get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut)
{
    return SelfOrStandard(
        varChild, [&] { return ToBstr(KeyboardShortcut(), pszKeyboardShortcut); },
        [&](IAccessible& s) { return s.get_accKeyboardShortcut(varChild, pszKeyboardShortcut); });
}

HRESULT CWndAccessible::get_accFocus(VARIANT* pvarChild)
{
    return Standard([&](IAccessible& s) { return s.get_accFocus(pvarChild); });
}

HRESULT CWndAccessible::get_accSelection(VARIANT* pvarChildren)
{
    return Standard([&](IAccessible& s) { return s.get_accSelection(pvarChildren); });
}

HRESULT CWndAccessible::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    return SelfOrStandard(
        varChild, [&] { return ToBstr(DefaultAction(), pszDefaultAction); },
        [&](IAccessible& s) { return s.get_accDefaultAction(varChild, pszDefaultAction); });
}

HRESULT CWndAccessible::accSelect(long flagsSelect, VARIANT varChild)
{
    return Standard([&](IAccessible& s) { return s.accSelect(flagsSelect, varChild); });
}

HRESULT CWndAccessible::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                                    VARIANT varChild)
{
    return Standard([&](IAccessible& s)
                    { return s.accLocation(pxLeft, pyTop, pcxWidth, pcyHeight, varChild); });
}

HRESULT CWndAccessible::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    return Standard([&](IAccessible& s) { return s.accNavigate(navDir, varStart, pvarEndUpAt); });
}

HRESULT CWndAccessible::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    return Standard([&](IAccessible& s) { return s.accHitTest(xLeft, yTop, pvarChild); });
}

HRESULT CWndAccessible::accDoDefaultAction(VARIANT varChild)
{
    return SelfOrStandard(
        varChild, [&] { return DoDefaultAction(); },
        [&](IAccessible& s) { return s.accDoDefaultAction(varChild); });
}

HRESULT CWndAccessible::put_accName(VARIANT, BSTR)
{
    // Clients cannot set the name, but a disconnected object says so first, so the caller can tell
    // a refusal from a control that is gone.
    return Connected() ? E_NOTIMPL : RPC_E_DISCONNECTED;
}

HRESULT CWndAccessible::put_accValue(VARIANT, BSTR)
{
    return Connected() ? E_NOTIMPL : RPC_E_DISCONNECTED;
}

HRESULT CWndAccessible::GetWindow(HWND* phwnd)
{
    // After Disconnect the handle is null, so the caller receives a null window together with
    // RPC_E_DISCONNECTED.
    if (!phwnd)
        return E_POINTER;
    *phwnd = m_hWnd;
    return Connected() ? S_OK : RPC_E_DISCONNECTED;
}

HRESULT CWndAccessible::ContextSensitiveHelp(BOOL)
{
    return E_NOTIMPL;
}

CString CWndAccessible::WindowText() const
{
    CString text;
    // FromHandle may return a temporary wrapper, which is released once message dispatch ends, so
    // the pointer is used at once and not kept.
    CWnd::FromHandle(m_hWnd)->GetWindowText(text);
    return text;
}

CString CWndAccessible::Name()
{
    return CString(TextWithoutMnemonic(WindowText().str(), AfxIsLeadByte));
}

CString CWndAccessible::Value()
{
    return CString();
}

CString CWndAccessible::KeyboardShortcut()
{
    return CString(MnemonicShortcut(WindowText().str(), AfxIsLeadByte));
}

// Clears the owned bits and sets three of them afresh from the window. For example 0x100004
// (focusable, focused) becomes 0, and a disabled window without the focus then yields 0x1
// (unavailable). Pressed, checked and the other owned bits stay clear, so a derived State has to
// add them itself.
LONG CWndAccessible::WindowState(LONG standardState) const
{
    LONG state = standardState & ~kOwnedStates;
    if (!::IsWindowEnabled(m_hWnd))
        state |= STATE_SYSTEM_UNAVAILABLE;
    else if (::IsWindowVisible(m_hWnd))
        state |= STATE_SYSTEM_FOCUSABLE;
    // GetFocus sees only the calling thread's focus, so this gives the right answer only on the
    // control's own thread.
    if (::GetFocus() == m_hWnd)
        state |= STATE_SYSTEM_FOCUSED;
    return state;
}
