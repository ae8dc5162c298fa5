// Counts the heap allocations the calling thread makes while a scope is
// open. Linking allocation_counter.cpp into a test executable replaces the
// global operator new and delete (every form) and, where no sanitizer owns
// the allocator, malloc and its relatives too; an executable's definitions
// also serve the shared libraries it loads, so the package's own
// allocations inside libCK.so are counted.
#ifndef CK_TESTS_RELIABILITY_ALLOCATION_COUNTER_H
#define CK_TESTS_RELIABILITY_ALLOCATION_COUNTER_H

namespace ck_test {

class AllocationScope {
 public:
  AllocationScope();
  ~AllocationScope();
  AllocationScope(const AllocationScope&) = delete;
  AllocationScope& operator=(const AllocationScope&) = delete;

  // Allocations this thread made since the scope opened.
  long Count() const;

 private:
  long start_;
  bool wasCounting_;
};

// Whether malloc, calloc, realloc and the aligned forms are counted as well
// as operator new (not under AddressSanitizer or ThreadSanitizer, whose
// allocators must stay in charge).
bool CountsMalloc();

}  // namespace ck_test

#endif  // CK_TESTS_RELIABILITY_ALLOCATION_COUNTER_H
