// COLLADA "source" elements: arrays of values (float_array, int_array, Name_array, IDREF_array)
// kept by array id, and accessors over them kept by source id. An accessor groups the values
// into elements (count, stride, offset) and exposes the components of its named parameters.
//
// Every count, offset and stride is checked against the array when the source is read: an
// array whose text holds fewer values than its count, a negative count, or an accessor that
// reaches past its array fails the source, and no accessor of a failed source is kept.
#pragma once

#include "core/model/collada/dae_text.h"
#include "ox/matrix.h"
#include "ox/str.h"

#include <cstdint>
#include <map>
#include <vector>

namespace VT51 {

// Which engine vertices came from each document position.
using TPositionRemap = std::map<uint32_t, std::vector<uint32_t>>;

template <class T>
class TDaeArrayAccessor
{
public:
    TDaeArrayAccessor() = default;
    // Reads count, stride (0 becomes 1), offset and the params of the accessor element over the
    // array (both may be null). A count of 0 leaves no data.
    TDaeArrayAccessor(const oxDae::TElement* accessor, const std::vector<T>* data);

    // False when a negative number was given or the last element's last component lies past
    // the array.
    bool FitsArray() const { return mFits; }

    // Element i, component j; the shared default value (0, empty name) for an empty array or a
    // place outside the accessor.
    const T& operator()(uint32_t i, uint32_t j) const;

    uint32_t Count() const { return mCount; }
    uint32_t Stride() const { return mStride; }
    uint32_t NumComponents() const { return uint32_t(mComponents.size()); }

private:
    const std::vector<T>* mData = nullptr;
    uint32_t mCount = 0;
    uint32_t mOffset = 0;
    uint32_t mStride = 1;
    std::vector<uint32_t> mComponents;
    bool mFits = true;
};

using TFloatAccessor = TDaeArrayAccessor<float>;
using TIntAccessor = TDaeArrayAccessor<int32_t>;
using TNameAccessor = TDaeArrayAccessor<str>;

// The arrays and sources of one document. Entries are added, never replaced: a second array or
// source with an id already known is ignored.
class TDaeSources
{
public:
    // Reads the source's arrays (unscaled) and its accessor. False when an array or the
    // accessor is damaged or the accessor's array is unknown.
    bool ParseSource(const oxDae::TElement* source);

    bool AddFloatArray(const oxDae::TElement* element, float scale);
    bool AddIntArray(const oxDae::TElement* element);
    bool AddStringArray(const oxDae::TElement* element);
    bool AddSource(const oxDae::TElement* source);

    const TFloatAccessor* GetFloatSourceByName(const str& id) const { return Find(mFloatSources, id); }
    const TIntAccessor* GetIntSourceByName(const str& id) const { return Find(mIntSources, id); }
    const TNameAccessor* GetStringSourceByName(const str& id) const { return Find(mNameSources, id); }
    const std::vector<float>* GetFloatArrayById(const str& id) const { return Find(mFloatArrays, id); }
    const std::vector<int32_t>* GetIntArrayById(const str& id) const { return Find(mIntArrays, id); }
    const std::vector<str>* GetStringArrayById(const str& id) const { return Find(mNameArrays, id); }

    // The source an input's "source" reference names, or null.
    const TFloatAccessor* GetFloatSourceFromInput(const oxDae::TElement* input) const;
    const TNameAccessor* GetStringSourceFromInput(const oxDae::TElement* input) const;

private:
    template <class TMap>
    static const typename TMap::mapped_type* Find(const TMap& map, const str& id)
    {
        const auto it = map.find(id);
        return it == map.end() ? nullptr : &it->second;
    }
    template <class T>
    bool AddAccessor(std::map<str, TDaeArrayAccessor<T>>& sources, const str& id, const oxDae::TElement* accessor,
                     const std::vector<T>* data);
    void NoteLastArray(const str& id, const std::vector<int32_t>* ints, const std::vector<float>* floats,
                       const std::vector<str>* names);

    std::map<str, std::vector<int32_t>> mIntArrays;
    std::map<str, std::vector<float>> mFloatArrays;
    std::map<str, std::vector<str>> mNameArrays;
    std::map<str, TFloatAccessor> mFloatSources;
    std::map<str, TIntAccessor> mIntSources;
    std::map<str, TNameAccessor> mNameSources;
    str mLastArrayId;
    const std::vector<int32_t>* mLastIntArray = nullptr;
    const std::vector<float>* mLastFloatArray = nullptr;
    const std::vector<str>* mLastNameArray = nullptr;
};

// The accessor's elements as matrices, sixteen values row after row, translation times scale.
// An accessor of stride 16 without named components gives none and answers true; any other
// accessor exposing fewer than sixteen components answers false and gives none.
bool ReadMat4s(std::vector<TMat4>& matrices, const TFloatAccessor& accessor, float scale);

} // namespace VT51
