#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/never_destroyed.h"

class ptstream;

enum class direction { read = 0, write = 1 };

// The root of every class that is saved with the component. Concrete classes derive through Persistable.
class Persistent {
 public:
  virtual ~Persistent() = default;

  virtual unsigned Version() const { return 0; }
  // Streams the base's fields, then the class's own. The stream is an iptstream or an optstream, as `dir` says.
  virtual void ReadAndWrite(ptstream& stream, direction dir, unsigned version) = 0;
  // Becomes a copy of `other` when that is another object of this class; otherwise does nothing.
  virtual void CopyFromPointer(const Persistent* other) = 0;
  // The key under which the class is registered.
  virtual const char* GetRealClassName() const = 0;
  virtual std::unique_ptr<Persistent> CreateCopy() const = 0;
};

// The name of a class as its source spells it.
std::string ClassNameOf(const std::type_info& type);

// Gives `Derived` the persistence operations that are the same for every class. Its key is its class name.
template <class Derived, class Base = Persistent>
class Persistable : public Base {
 public:
  using Base::Base;

  const char* GetRealClassName() const override {
    static const NeverDestroyed<std::string> name(ClassNameOf(typeid(Derived)));
    return name->c_str();
  }

  std::unique_ptr<Persistent> CreateCopy() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }

  // There is no way back from a copy that fails after the old object is gone, hence noexcept.
  void CopyFromPointer(const Persistent* other) noexcept override {
    auto* self = static_cast<Derived*>(this);
    const auto* source = dynamic_cast<const Derived*>(other);
    if (!source || source == self) return;
    std::destroy_at(self);
    std::construct_at(self, *source);
  }
};

// CreateCopy, with the result typed like the source.
template <class T>
std::unique_ptr<T> Clone(const T& source) {
  return std::unique_ptr<T>(static_cast<T*>(source.CreateCopy().release()));
}

class StreamProxy;

// The root of a persistent interface that a class carries as its second base.
class PersistentByProxy {
 public:
  PersistentByProxy();
  PersistentByProxy(const PersistentByProxy&) : PersistentByProxy() {}
  virtual ~PersistentByProxy();

  virtual unsigned Version() const { return 0; }
  virtual void ReadAndWrite(ptstream& stream, direction dir, unsigned version) = 0;
  virtual void CopyFromProxyPointer(const PersistentByProxy* other) = 0;
  virtual std::unique_ptr<Persistent> CreateProxyCopy() const = 0;
  virtual const char* GetRealProxyClassName() const = 0;

  const StreamProxy& GetProxy() const { return *proxy; }

 private:
  std::unique_ptr<StreamProxy> proxy;
};

// Stands for its owner where a Persistent is needed, so that storing the interface stores the whole object.
class StreamProxy : public Persistent {
 public:
  explicit StreamProxy(PersistentByProxy& owner) : owner(owner) {}

  void ReadAndWrite(ptstream& stream, direction dir, unsigned version) override {
    owner.ReadAndWrite(stream, dir, version);
  }
  void CopyFromPointer(const Persistent* other) override;
  const char* GetRealClassName() const override { return owner.GetRealProxyClassName(); }
  std::unique_ptr<Persistent> CreateCopy() const override { return owner.CreateProxyCopy(); }

 private:
  PersistentByProxy& owner;
};

struct ClassRegistration {
  std::string name;
  std::unique_ptr<Persistent> (*creator)();
  std::unique_ptr<PersistentByProxy> (*proxyCreator)() = nullptr;
};

// Knows how to create each persistent class by name. Filled while the libraries load and only read afterwards.
class PersistentClassRegistry {
 public:
  static void RegisterPersistentClass(const ClassRegistration& registration);
  // Null for a name that nobody registered.
  static std::unique_ptr<Persistent> Create(const std::string& name);
  static std::vector<std::string> ClassNames();
};

// One of these at namespace scope registers T at load.
template <class T>
class ClassRegistrar {
 public:
  ClassRegistrar() { PersistentClassRegistry::RegisterPersistentClass({T().GetRealClassName(), CreateObject}); }
  static std::unique_ptr<Persistent> CreateObject() { return std::make_unique<T>(); }
};
