// Run-time class identity of engine-visible classes.
//
// Every such class derives (directly or not) from TOxObject and declares its identity with one line at the top
// of its body:
//
//   class TButton : public TWindow {
//       OX_DYNAMIC_CLASS(TButton, TWindow)    // has a factory: CreateFromId can build it
//       ...
//   class TAsset : public TOxObject, ... {
//       OX_CLASS(TAsset, TOxObject)           // abstract or not default-constructible: no factory
//       ...
//
// Both macros leave the access at `public:`. They give the class:
//   static TClassId ClassId()          its integer id: the address of its DynamicCreate factory, or of ClassId
//                                      itself for a class without a factory
//   const char* GetTypeName() const    its name as written ("TButton")
//   bool IsKindOf(TClassId) const      true for its own id or any base's
//   static TClass* CreateFromId(id)    a new object of the class that id names, when that class is (or derives
//                                      from) TClass; null otherwise
// and, for OX_DYNAMIC_CLASS, `static TOxObject* DynamicCreate()` (a new default-constructed object).
// TOxObject adds `_IsKindOf` and the casts `GetCast<T>()` (null on a mismatch).
//
// A class with a factory is entered in the class registry the first time its ClassId is asked for, so any id a
// caller can hold is known to CreateFromId, and the class can be found by its type name.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

namespace VT51 {

// Integer identity of a class; 0 is never a class.
using TClassId = std::intptr_t;

class TOxObject;
using TDynamicCreateFn = TOxObject* (*)();

// The class registry: factories by id, ids by name. Safe to use from any thread.
namespace oxClassRegistry {
// Enters a class with a factory; its id is the factory's address. Answers that id.
TClassId Register(const char* typeName, TDynamicCreateFn factory);
// Enters a further name for a registered class (a script's name for it); false when the id is unknown or the
// name already names another class.
bool RegisterName(const char* name, TClassId id);
// The id registered under name (its type name or a further name), or 0.
TClassId FindId(const char* name);
// A new object of the class that id names, or null (with a debug line) when no registered factory has that id.
TOxObject* Create(TClassId id);
} // namespace oxClassRegistry

// Root of every class with run-time identity.
class TOxObject
{
public:
    using TOxClass = TOxObject;

    virtual ~TOxObject() = default;

    static TClassId ClassId() { return reinterpret_cast<TClassId>(&TOxObject::ClassId); }
    virtual const char* GetTypeName() const { return "TOxObject"; }
    virtual bool IsKindOf(TClassId id) const { return id == ClassId(); }
    // Kept beside IsKindOf for callers that use this name; the same test.
    virtual bool _IsKindOf(TClassId id) const { return IsKindOf(id); }

    // This object as a T, or null when it is not one.
    template <class T>
    T* GetCast()
    {
        static_assert(std::is_same_v<typename T::TOxClass, T>, "T must declare its class identity");
        return IsKindOf(T::ClassId()) ? static_cast<T*>(this) : nullptr;
    }
    template <class T>
    const T* GetCast() const
    {
        static_assert(std::is_same_v<typename T::TOxClass, T>, "T must declare its class identity");
        return IsKindOf(T::ClassId()) ? static_cast<const T*>(this) : nullptr;
    }
};

// The object p points to as a T, or null when p is null or not a T.
template <class T, class U>
T* oxClassCast(U* p)
{
    return p ? p->template GetCast<T>() : nullptr;
}

// Shared form: shares ownership with p, or is empty when p is empty or not a T.
template <class T, class U>
std::shared_ptr<T> oxClassCast(const std::shared_ptr<U>& p)
{
    T* cast = oxClassCast<T>(p.get());
    return cast ? std::shared_ptr<T>(p, cast) : std::shared_ptr<T>();
}

namespace oxClassIdDetail {
TOxObject* CreateOfKind(TClassId id, TClassId kind, const char* kindName);
}

} // namespace VT51

// Shared part of both declarations.
#define OX_CLASS_COMMON_(TClass, TBase)                                                                     \
public:                                                                                                     \
    using TOxClass = TClass;                                                                                \
    const char* GetTypeName() const override                                                                \
    {                                                                                                       \
        return #TClass;                                                                                     \
    }                                                                                                       \
    bool IsKindOf(::VT51::TClassId id) const override                                                       \
    {                                                                                                       \
        static_assert(std::is_base_of_v<TBase, TClass>, #TBase " must be a base of " #TClass);              \
        return id == TClass::ClassId() || TBase::IsKindOf(id);                                              \
    }                                                                                                       \
    static TClass* CreateFromId(::VT51::TClassId id)                                                        \
    {                                                                                                       \
        return static_cast<TClass*>(::VT51::oxClassIdDetail::CreateOfKind(id, TClass::ClassId(), #TClass)); \
    }

// Identity of a class without a factory.
#define OX_CLASS(TClass, TBase)                                      \
    OX_CLASS_COMMON_(TClass, TBase)                                  \
    static ::VT51::TClassId ClassId()                                \
    {                                                                \
        return reinterpret_cast<::VT51::TClassId>(&TClass::ClassId); \
    }

// Identity of a default-constructible class with a factory.
#define OX_DYNAMIC_CLASS(TClass, TBase)                                                                         \
    OX_CLASS_COMMON_(TClass, TBase)                                                                             \
    static ::VT51::TOxObject* DynamicCreate()                                                                   \
    {                                                                                                           \
        return new TClass();                                                                                    \
    }                                                                                                           \
    static ::VT51::TClassId ClassId()                                                                           \
    {                                                                                                           \
        static const ::VT51::TClassId sId = ::VT51::oxClassRegistry::Register(#TClass, &TClass::DynamicCreate); \
        return sId;                                                                                             \
    }
