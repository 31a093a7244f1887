/*
 * Defines the out-of-memory exception, whose fixed text spares ReportError loading a string
 * resource.
 */
#pragma once

#include "framework/CException.h"

class CMemoryException : public CException
{
protected:
    LPCTSTR MessageText() const override { return "Out of memory."; }
};

[[noreturn]] inline void AfxThrowMemoryException()
{
    throw CMemoryException();
}
