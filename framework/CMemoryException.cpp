/*
 * Throws the exception by value, so a handler has no object to delete.
 */
#include "framework/CMemoryException.h"

void AfxThrowMemoryException()
{
    throw CMemoryException();
}
