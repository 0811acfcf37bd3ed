// SAFEARRAY of variants, as schema restrictions are passed: bounds, elements copied in and out.
#include <comdef.h>
#include <gtest/gtest.h>

namespace {

TEST(SafeArray, VectorOfVariantsKeepsCopiesOfItsElements) {
  // SafeArrayCreateVector(VT_VARIANT, 0, 4) makes one dimension with lower bound 0 and four
  // elements, so the upper bound is 0 + 4 - 1 = 3. Each element starts as VT_EMPTY, which the read
  // of index 0 below confirms.
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, 4);
  ASSERT_NE(array, nullptr);
  LONG lower = -1, upper = -1;
  ASSERT_EQ(SafeArrayGetLBound(array, 1, &lower), S_OK);
  ASSERT_EQ(SafeArrayGetUBound(array, 1, &upper), S_OK);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 3);
  VARTYPE vt = 0;
  ASSERT_EQ(SafeArrayGetVartype(array, &vt), S_OK);
  EXPECT_EQ(vt, VT_VARIANT);

  LONG index = 3;
  {
    // The _variant_t and its BSTR are freed at the closing brace. Reading "TABLE" back from index
    // 3 afterwards therefore works only because SafeArrayPutElement stored a copy of its own.
    _variant_t type(L"TABLE");
    ASSERT_EQ(SafeArrayPutElement(array, &index, &type), S_OK);
  }  // the array holds its own copy
  _variant_t read;
  ASSERT_EQ(SafeArrayGetElement(array, &index, static_cast<VARIANT*>(&read)), S_OK);
  EXPECT_STREQ(read.bstrVal, L"TABLE");
  index = 0;
  _variant_t first;
  ASSERT_EQ(SafeArrayGetElement(array, &index, static_cast<VARIANT*>(&first)), S_OK);
  EXPECT_EQ(first.vt, VT_EMPTY);
  // Index 4 is one past the upper bound 3, and dimension 2 does not exist in a one-dimensional
  // vector. Both are refused with DISP_E_BADINDEX.
  index = 4;
  EXPECT_EQ(SafeArrayGetElement(array, &index, static_cast<VARIANT*>(&first)), DISP_E_BADINDEX);
  EXPECT_EQ(SafeArrayGetUBound(array, 2, &upper), DISP_E_BADINDEX);

  // A variant owns its array: copying copies the elements, clearing frees them.
  _variant_t holder;
  holder.vt = VT_ARRAY | VT_VARIANT;
  // holder takes the pointer as it is. Its destructor clears the variant and destroys the array,
  // so the test never calls SafeArrayDestroy on it.
  holder.parray = array;
  // The _variant_t copy goes through VariantCopy, which duplicates the whole array. The copy
  // therefore has a different parray that still holds its own "TABLE".
  const _variant_t copy = holder;
  ASSERT_NE(copy.parray, array);
  index = 3;
  _variant_t copied;
  ASSERT_EQ(SafeArrayGetElement(copy.parray, &index, static_cast<VARIANT*>(&copied)), S_OK);
  EXPECT_STREQ(copied.bstrVal, L"TABLE");
}

TEST(SafeArray, LockedArrayIsNotDestroyed) {
  // The indexes run from 1 to 2, but the raw data pointer is zero-based. data[1] is therefore
  // index 2, read back below as 7.
  SAFEARRAY* array = SafeArrayCreateVector(VT_I4, 1, 2);
  void* data = nullptr;
  ASSERT_EQ(SafeArrayAccessData(array, &data), S_OK);
  static_cast<LONG*>(data)[1] = 7;
  // SafeArrayAccessData holds a lock, so destroying refuses while it is held. Only after
  // SafeArrayUnaccessData does the second destroy succeed and free the array.
  EXPECT_EQ(SafeArrayDestroy(array), DISP_E_ARRAYISLOCKED);
  ASSERT_EQ(SafeArrayUnaccessData(array), S_OK);
  LONG index = 2;
  LONG value = 0;
  ASSERT_EQ(SafeArrayGetElement(array, &index, &value), S_OK);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(SafeArrayDestroy(array), S_OK);
}

}  // namespace
