#pragma once

#include <objbase.h>

namespace pp::test
{
// Reads the thread's COM reference count from the count one more initialisation reports.
// Register it with CoRegisterInitializeSpy for as long as it is read.
class ApartmentCountSpy : public IInitializeSpy
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    // The spy lives on the test's stack: the counts are COM's bookkeeping only.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE PreInitialize(DWORD, DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE PostInitialize(HRESULT hr, DWORD, DWORD refs) override;
    HRESULT STDMETHODCALLTYPE PreUninitialize(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE PostUninitialize(DWORD) override { return S_OK; }

    DWORD RefsNow(DWORD model = COINIT_APARTMENTTHREADED);

private:
    DWORD m_nLastRefs = 0;
};
} // namespace pp::test
