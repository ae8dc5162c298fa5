// The records behind ck.Time, ck.Rate and ck.TimecodeFormat before they
// are made.
//
// An instance made by __new__ alone (ck.Time.__new__(ck.Time), or a pickle
// of protocol 2 before it calls __setstate__) has no record yet. Should a
// method be called on it meanwhile, pybind11 allocates the record there and
// then, with ::operator new, and leaves its bytes as the allocator gave
// them. HoldEmptyRecords makes that allocation hold an empty record, one
// the library refuses (the invalid time, a rate of 0/0, a format of zeros),
// so such an instance reads as that record, never as stray memory.
//
// The constructors (__init__, __setstate__) are defined with DefConstructor
// in place of py::init and py::pickle, which would allocate a second record
// over the first: they write the record they make into the one allocated
// already, or allocate it as py::init does. Made once, a record never
// changes: pybind11 ignores a second __init__ or __setstate__ on an
// instance that has its record.
#ifndef CK_PYTHON_SRC_RECORDS_H
#define CK_PYTHON_SRC_RECORDS_H

#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstring>
#include <new>
#include <typeinfo>
#include <utility>

namespace ck::python {

namespace py = pybind11;

// pybind11's allocation of the record of an instance that has none:
// memory for the record, holding empty().
template <typename Record, Record (*empty)()>
void* AllocateEmpty(size_t size) {
  static_assert(alignof(Record) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__,
                "pybind11 frees the record without an alignment");
  void* memory = ::operator new(size);
  std::memset(memory, 0, size);
  if (size >= sizeof(Record)) ::new (memory) Record(empty());
  return memory;
}

// Makes the record pybind11 allocates for an instance without one hold
// empty(). Call once, after cls is made.
template <typename Record, Record (*empty)()>
void HoldEmptyRecords(py::class_<Record>& /*cls*/) {
  py::detail::type_info* type = py::detail::get_type_info(typeid(Record));
  if (type == nullptr) py::pybind11_fail("ck: a record's type is not bound");
  type->operator_new = &AllocateEmpty<Record, empty>;
}

// The record made for an instance being constructed, written into the
// record allocated already (see above) or into a new one, as py::init
// allocates it.
template <typename Record>
void Emplace(py::detail::value_and_holder& instance, const Record& record) {
  if (instance.value_ptr() != nullptr) {
    *instance.value_ptr<Record>() = record;
  } else {
    instance.value_ptr() = new Record(record);
  }
}

// cls.def(name, ...) of a constructor, __init__ or __setstate__, whose
// record is make(args...).
template <typename Record, typename... Args, typename... Extra>
void DefConstructor(py::class_<Record>& cls, const char* name,
                    Record (*make)(Args...), const Extra&... extra) {
  cls.def(
      name,
      [make](py::detail::value_and_holder& instance, Args... args) {
        Emplace(instance, make(std::forward<Args>(args)...));
      },
      py::detail::is_new_style_constructor(), extra...);
}

}  // namespace ck::python

#endif  // CK_PYTHON_SRC_RECORDS_H
