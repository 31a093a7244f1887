#pragma once

#include <pathpicker/framework/CString.h>

#include <windows.h>

#include <oleacc.h>

#include <memory>

// The accessible object of one control's client area. The system's standard object answers
// for where the control is and what surrounds it (location, parent, navigation, hit testing,
// focus); a derived class answers for what the control itself is. The control holds one
// reference and cuts the object off when its window goes, so a screen reader that still
// holds one gets RPC_E_DISCONNECTED instead of a dangling control.
class CWndAccessible : public IAccessible, public IOleWindow
{
public:
    struct Disconnector
    {
        void operator()(CWndAccessible* p) const;
    };
    using Ptr = std::unique_ptr<CWndAccessible, Disconnector>;

    CWndAccessible(const CWndAccessible&) = delete;
    CWndAccessible& operator=(const CWndAccessible&) = delete;

    // The answer to WM_GETOBJECT for the client area; 0 when no object can be handed out.
    // Marshalling the object needs an apartment on the control's thread: one is joined or
    // made on the first answer and left when the object is disconnected.
    LRESULT Answer(WPARAM wParam);
    void Disconnect();

    // A control's WM_GETOBJECT: for its client area its own object, made by make() on the
    // first request and kept in object; 0 leaves the message to the system.
    template <class Make>
    static LRESULT AnswerGetObject(Ptr& object, WPARAM wParam, LPARAM lParam, Make make)
    {
        if (static_cast<LONG>(lParam) != OBJID_CLIENT)
            return 0;
        if (!object)
            object = make();
        return object->Answer(wParam);
    }
    // Tells screen readers of a change to the client area of a window that still exists.
    static void Notify(HWND hWnd, DWORD event)
    {
        if (::IsWindow(hWnd))
            ::NotifyWinEvent(event, hWnd, OBJID_CLIENT, CHILDID_SELF);
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch: no type information; screen readers call IAccessible directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override;

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** ppdispParent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* pcountChildren) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT varChild, BSTR* pszHelp) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* pszHelpFile, VARIANT varChild,
                                               long* pidTopic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT varChild,
                                                      BSTR* pszKeyboardShortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* pvarChild) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* pvarChildren) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT varChild,
                                                   BSTR* pszDefaultAction) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flagsSelect, VARIANT varChild) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* pxLeft, long* pyTop, long* pcxWidth,
                                          long* pcyHeight, VARIANT varChild) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long navDir, VARIANT varStart,
                                          VARIANT* pvarEndUpAt) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT varChild) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT varChild, BSTR szName) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT varChild, BSTR szValue) override;

    // IOleWindow
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* phwnd) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL fEnterMode) override;

protected:
    explicit CWndAccessible(HWND hWnd);
    virtual ~CWndAccessible();

    HWND Window() const { return m_hWnd; }

    // The client area's own answers; the rest is the standard object's.
    virtual LONG Role() = 0;
    // The window text as it reads, its mnemonic mark removed.
    virtual CString Name();
    // Empty: the standard object answers.
    virtual CString Value();
    // Given the standard object's state, which knows visibility and the screen.
    virtual LONG State(LONG standardState) = 0;
    virtual CString DefaultAction() = 0;
    // "Alt+" and the caption's mnemonic.
    virtual CString KeyboardShortcut();
    // Starts the action and returns at once: it may open a modal window, which would hold
    // the caller until it is closed.
    virtual HRESULT DoDefaultAction() = 0;

    // Focused, focusable and unavailable as the window is; the other bits as given.
    LONG WindowState(LONG standardState) const;

private:
    bool Connected() const { return m_pStandard != nullptr; }
    static bool IsSelf(const VARIANT& child)
    {
        return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
    }
    // The standard object's answer, or RPC_E_DISCONNECTED once the control is gone.
    template <class F> HRESULT Standard(F standard)
    {
        return Connected() ? standard(*m_pStandard) : RPC_E_DISCONNECTED;
    }
    // The control's own answer for itself, the standard object's for anything else.
    template <class Own, class F> HRESULT SelfOrStandard(const VARIANT& child, Own own, F standard)
    {
        if (!Connected())
            return RPC_E_DISCONNECTED;
        return IsSelf(child) ? own() : standard(*m_pStandard);
    }
    CString WindowText() const;
    void EnsureApartment();

    LONG m_nRefs = 1;
    HWND m_hWnd;
    IAccessible* m_pStandard = nullptr;
    bool m_bApartmentTried = false;
    // This object's own reference on the thread's apartment, held while it is connected.
    bool m_bApartmentHeld = false;
};
