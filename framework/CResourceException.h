#pragma once

#include "framework/CException.h"

// A window, device context or GDI object could not be created.
class CResourceException : public CException
{
protected:
    LPCTSTR MessageText() const override { return "A required resource was unavailable."; }
};

[[noreturn]] inline void AfxThrowResourceException()
{
    throw CResourceException();
}
