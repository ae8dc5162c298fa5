// Replacement allocation functions that count per thread.
//
// The counters are plain thread_local integers (static TLS in the
// executable: reading them allocates nothing). The replaced malloc family
// forwards to glibc's own entry points (__libc_malloc ...), the documented
// way to interpose the allocator; operator new forwards to the same raw
// allocation so that one new counts once.
#include "allocation_counter.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizer's runtime keeps malloc here, so only the operator new forms are counted.
#define CK_COUNT_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
// The feature test sits in its own nested condition because a compiler without __has_feature could
// not parse the call.
#define CK_COUNT_MALLOC 0
#endif
#endif
#ifndef CK_COUNT_MALLOC
#define CK_COUNT_MALLOC 1
#endif

namespace {

thread_local bool tlsCounting = false;
// Only grows and is never reset; each scope measures a difference, which is what lets scopes nest.
thread_local long tlsCount = 0;

// Runs before the allocation is tried, so a request that then fails is counted too.
void Note() {
  if (tlsCounting) ++tlsCount;
}

}  // namespace

#if CK_COUNT_MALLOC
// glibc's own names for its allocator, reserved to the implementation by
// design.
// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void __libc_free(void* p);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

void* malloc(size_t size) {
  Note();
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  Note();
  return __libc_calloc(count, size);
}
// Each call counts once, whether or not the block has to move.
void* realloc(void* p, size_t size) {
  Note();
  return __libc_realloc(p, size);
}
// Replaced together with the allocating functions so that blocks return to the allocator they came
// from. Freeing leaves the count alone: it is a number of requests, not of live blocks.
void free(void* p) { __libc_free(p); }
void* memalign(size_t alignment, size_t size) {
  Note();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
  Note();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
  Note();
  void* p = __libc_memalign(alignment, size);
  // Failure is reported through the return value, and the caller's pointer stays as it was.
  if (p == nullptr) return ENOMEM;
  *out = p;
  return 0;
}
void* valloc(size_t size) {
  Note();
  return __libc_valloc(size);
}
void* pvalloc(size_t size) {
  Note();
  return __libc_pvalloc(size);
}
}  // extern "C"
#endif

namespace {

// Does not count; callers call Note() themselves. Going through the replaced malloc would count
// one new twice. A size of 0 becomes 1 because operator new must not return null for an empty
// request, while malloc(0) may.
void* RawAllocate(size_t size) {
#if CK_COUNT_MALLOC
  return __libc_malloc(size == 0 ? 1 : size);
#else
  return std::malloc(size == 0 ? 1 : size);
#endif
}

void* RawAllocateAligned(size_t size, std::align_val_t alignment) {
  const auto align = static_cast<size_t>(alignment);
#if CK_COUNT_MALLOC
  return __libc_memalign(align, size == 0 ? 1 : size);
#else
  void* p = nullptr;
  // Turns the error code into a null pointer, so both branches report failure alike.
  return posix_memalign(&p, align, size == 0 ? 1 : size) == 0 ? p : nullptr;
#endif
}

// Serves plain and aligned blocks alike, since free also accepts memory from the aligned
// functions. That is why the delete forms below can ignore size and alignment.
void RawFree(void* p) {
#if CK_COUNT_MALLOC
  __libc_free(p);
#else
  std::free(p);
#endif
}

void* New(size_t size) {
  Note();
  void* p = RawAllocate(size);
  // The throwing forms may not return null, so failure has to leave as an exception.
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

void* NewAligned(size_t size, std::align_val_t alignment) {
  Note();
  void* p = RawAllocateAligned(size, alignment);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

}  // namespace

void* operator new(size_t size) { return New(size); }
void* operator new[](size_t size) { return New(size); }
// Calls RawAllocate directly instead of New: a bad_alloc leaving a noexcept function would end the
// program, and callers of this form expect null.
void* operator new(size_t size, const std::nothrow_t& /*tag*/) noexcept {
  Note();
  return RawAllocate(size);
}
void* operator new[](size_t size, const std::nothrow_t& /*tag*/) noexcept {
  Note();
  return RawAllocate(size);
}
void* operator new(size_t size, std::align_val_t alignment) {
  return NewAligned(size, alignment);
}
void* operator new[](size_t size, std::align_val_t alignment) {
  return NewAligned(size, alignment);
}
void* operator new(size_t size, std::align_val_t alignment,
                   const std::nothrow_t& /*tag*/) noexcept {
  Note();
  return RawAllocateAligned(size, alignment);
}
void* operator new[](size_t size, std::align_val_t alignment,
                     const std::nothrow_t& /*tag*/) noexcept {
  Note();
  return RawAllocateAligned(size, alignment);
}

// Every delete form ends in RawFree, matching the raw allocation behind every new form. A form
// left to the library could pair a block with a different allocator.
void operator delete(void* p) noexcept { RawFree(p); }
void operator delete[](void* p) noexcept { RawFree(p); }
void operator delete(void* p, size_t /*size*/) noexcept { RawFree(p); }
void operator delete[](void* p, size_t /*size*/) noexcept { RawFree(p); }
void operator delete(void* p, const std::nothrow_t& /*tag*/) noexcept {
  RawFree(p);
}
void operator delete[](void* p, const std::nothrow_t& /*tag*/) noexcept {
  RawFree(p);
}
void operator delete(void* p, std::align_val_t /*alignment*/) noexcept {
  RawFree(p);
}
void operator delete[](void* p, std::align_val_t /*alignment*/) noexcept {
  RawFree(p);
}
void operator delete(void* p, size_t /*size*/,
                     std::align_val_t /*alignment*/) noexcept {
  RawFree(p);
}
void operator delete[](void* p, size_t /*size*/,
                       std::align_val_t /*alignment*/) noexcept {
  RawFree(p);
}

namespace ck_test {

// Both members are read before counting is switched on. With the counter at 5 on opening and 7
// later, Count() gives 2. The state is per thread, so a scope must be opened, read and closed on
// the same thread.
AllocationScope::AllocationScope()
    : start_(tlsCount), wasCounting_(tlsCounting) {
  tlsCounting = true;
}

// Restores the earlier state instead of clearing it, so closing an inner scope leaves an outer one
// counting. Nested scopes must therefore close in reverse order.
AllocationScope::~AllocationScope() { tlsCounting = wasCounting_; }

long AllocationScope::Count() const { return tlsCount - start_; }

// Fixed at compile time; tests ask it before expecting a plain malloc to show in the count.
bool CountsMalloc() { return CK_COUNT_MALLOC != 0; }

}  // namespace ck_test
