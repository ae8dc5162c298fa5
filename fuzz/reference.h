// The fuzz targets' exact reference: the tests' one 128-bit reference
// (tests/support/exact.h), its names taken into the targets' namespace.
#ifndef CK_FUZZ_REFERENCE_H
#define CK_FUZZ_REFERENCE_H

#include "support/exact.h"

namespace ck_fuzz {

using ck_test::Abs;
using ck_test::Add;
using ck_test::Ceil;
using ck_test::CeilDiv;
using ck_test::CompareExact;
using ck_test::Exact;
using ck_test::Fits;
using ck_test::Floor;
using ck_test::FloorDiv;
using ck_test::FromRatio;
using ck_test::FromTime;
using ck_test::i128;
using ck_test::Magnitude;
using ck_test::Make;
using ck_test::Mul;
using ck_test::Negated;
using ck_test::Recip;
using ck_test::RoundDiv;
using ck_test::Sub;
using ck_test::ToTime;
using ck_test::u128;

}  // namespace ck_fuzz

#endif  // CK_FUZZ_REFERENCE_H
