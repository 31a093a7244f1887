/*
 * Reads COM's reference count for the thread by initialising once more and noting the reported
 * count.
 */
#include "tests/win/support/ApartmentCountSpy.h"

namespace pp::test
{
HRESULT ApartmentCountSpy::QueryInterface(REFIID riid, void** ppv)
{
    if (riid == IID_IUnknown || riid == IID_IInitializeSpy)
    {
        *ppv = this;
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT ApartmentCountSpy::PostInitialize(HRESULT hr, DWORD, DWORD refs)
{
    m_nLastRefs = refs;
    return hr;
}

DWORD ApartmentCountSpy::RefsNow(DWORD model)
{
    const HRESULT hr = CoInitializeEx(nullptr, model);
    // The reported count includes this extra initialisation: 3 means the thread already held 2.
    const DWORD refs = m_nLastRefs - 1;
    if (SUCCEEDED(hr))
        CoUninitialize();
    return refs;
}
} // namespace pp::test
