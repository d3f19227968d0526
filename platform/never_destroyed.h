#pragma once

#include <utility>

// For a static object that Uninitialize or a FreeLast call needs: a host may make those from its own exit handlers,
// when this library's have run already.
template <class T>
class NeverDestroyed {
 public:
  template <class... Arguments>
  explicit NeverDestroyed(Arguments&&... arguments) : object(std::forward<Arguments>(arguments)...) {}
  ~NeverDestroyed() {}

  T& operator*() { return object; }
  T* operator->() { return &object; }
  const T* operator->() const { return &object; }

 private:
  // The member of a union is not destroyed with it.
  union {
    T object;
  };
};
