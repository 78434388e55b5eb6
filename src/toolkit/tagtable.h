// Two-way tables between the values of an enumeration and the names data files use for them.
// Names match exactly (case counts). The first pair registered for a value or a name stays.
#pragma once

#include <map>

#include "ox/str.h"

template <typename Enum, typename Name = VT51::str>
class TBasicTagTable
{
public:
    // unknown: what parse answers for a name that is not in the table.
    explicit TBasicTagTable(Enum unknown) : mUnknown(unknown) {}

    void registerTag(Enum value, const Name& name)
    {
        mNames.emplace(value, name);
        mValues.emplace(name, value);
    }

    Enum parse(const Name& name) const
    {
        const auto found = mValues.find(name);
        return found == mValues.end() ? mUnknown : found->second;
    }

    // The empty name for a value without one.
    Name getTag(Enum value) const
    {
        const auto found = mNames.find(value);
        return found == mNames.end() ? Name() : found->second;
    }

    bool hasName(const Name& name) const { return mValues.count(name) != 0; }

private:
    std::map<Enum, Name> mNames;
    std::map<Name, Enum> mValues;
    Enum mUnknown;
};

// The process's one table of an enumeration, filled on first use by the enumeration's init.
// Each enumeration with a table declares the specialisations of init and unknown.
template <typename Enum>
class TTags
{
public:
    static Enum parse(const VT51::str& name) { return table().parse(name); }
    static VT51::str getTag(Enum value) { return table().getTag(value); }

    static const TBasicTagTable<Enum>& table()
    {
        static const TBasicTagTable<Enum> sTable = Build();
        return sTable;
    }

    static void init(TBasicTagTable<Enum>& table);
    static Enum unknown();

private:
    static TBasicTagTable<Enum> Build()
    {
        TBasicTagTable<Enum> built(unknown());
        init(built);
        return built;
    }
};
