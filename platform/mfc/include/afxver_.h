// Linkage and diagnostic macros of the class library. There is one build of the library (a
// shared object) and no debug heap, so the diagnostic macros only keep their side effects.
#pragma once

#include <cassert>

#define AFXAPI
#define AFX_CDECL
#define AFX_INLINE inline
#define AFX_STATIC static
#define AFX_STATIC_DATA static
#define AFX_EXPORT __attribute__((visibility("default")))
#define AFX_CLASS_EXPORT AFX_EXPORT
#define AFX_CLASS_IMPORT
#define AFX_EXT_CLASS AFX_EXPORT
#define AFX_EXT_API AFX_EXPORT
#define AFX_EXT_DATA AFX_EXPORT
#define AFX_EXT_DATADEF
#define AFX_DATA
#define AFX_DATADEF
#define AFX_MSG_CALL
#ifndef PASCAL
#define PASCAL
#endif
#define AFX_NOVTABLE

#ifdef _DEBUG
#define ASSERT(f) assert(f)
#define VERIFY(f) assert(f)
#else
#define ASSERT(f) ((void)0)
#define VERIFY(f) ((void)(f))
#endif
#define ASSERT_VALID(pObject) ((void)0)
#define ASSERT_KINDOF(class_name, object) ((void)0)
#define ASSERT_POINTER(p, type) ((void)0)
#define TRACE(...) ((void)0)
#define TRACE0(sz) ((void)0)
#define TRACE1(sz, p1) ((void)0)
#define TRACE2(sz, p1, p2) ((void)0)
#define DEBUG_NEW new
#define DEBUG_ONLY(f) ((void)0)
