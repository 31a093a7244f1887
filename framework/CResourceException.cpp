/*
 * Raises the exception that reports a failure to obtain a system resource.
 */
#include "framework/CResourceException.h"

void AfxThrowResourceException()
{
    throw CResourceException();
}
