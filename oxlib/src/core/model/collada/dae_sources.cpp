/*
 * Turns the "source" elements of a document into typed arrays and checked accessors that the
 * parsing passes look up by id. A source's arrays are stored first, then its accessor is built
 * over one of them, so the accessor can point straight at the stored vector. Arrays and accessors
 * are kept by id, and a repeated id reuses the first entry. Bounds are checked when an accessor is
 * made and again on each read, so a bad index yields a default value instead of reading outside
 * the array.
 */
#include "core/model/collada/dae_sources.h"

#include <cstring>

namespace VT51 {

using namespace oxDae;

namespace {

// A count attribute: false when it is negative or more than the text could hold (every value
// takes a character and a separator), so nothing is allocated for a count the text belies.
bool ReadCount(const TElement* element, uint32_t& count)
{
    // The text only gives an upper limit: "1 2 3" has five characters, so a count of 6 still
    // passes and 7 is refused. A count that passes but is too high shows up when the values run
    // out.
    const int32_t declared = ToInt(element->Attribute("count"));
    if (declared < 0 || size_t(declared) > std::strlen(Text(element)) + 1)
        return false;
    count = uint32_t(declared);
    return true;
}

} // namespace

// Works out which values of each element are readable and whether they all lie in the array. The
// accessor keeps a pointer to data and copies nothing, so the vector must outlive it.
template <class T>
TDaeArrayAccessor<T>::TDaeArrayAccessor(const TElement* accessor, const std::vector<T>* data) : mData(data)
{
    if (!accessor || !data)
        return;
    const int32_t count = ToInt(accessor->Attribute("count"));
    const int32_t stride = ToInt(accessor->Attribute("stride"));
    const int32_t offset = ToInt(accessor->Attribute("offset"));
    // Must come before the conversions to unsigned, where a negative value would turn into a huge
    // one. Clearing mFits makes AddAccessor refuse the source.
    if (count < 0 || stride < 0 || offset < 0)
    {
        mFits = false;
        mData = nullptr;
        return;
    }
    mCount = uint32_t(count);
    // A stride of 0 would make every element read the same values, so it is taken as 1.
    mStride = stride == 0 ? 1 : uint32_t(stride);
    mOffset = uint32_t(offset);
    if (mCount == 0)
    {
        mData = nullptr;
        return;
    }
    if (!data->empty())
    {
        uint32_t position = 0;
        for (const TElement* param : Children(accessor, "param"))
        {
            const uint32_t n = ParamTypeToNumComponents(Attr(param, "type"));
            // A param without a name takes up its place but cannot be read. Three float params of
            // which the second is unnamed give the components 0 and 2, so index j = 1 reads the
            // third value.
            if (!Attr(param, "name").empty())
                for (uint32_t k = 0; k < n; ++k)
                    mComponents.push_back(position + k);
            position += n;
            if (position > mStride + 1024u)
                break; // params far beyond the stride can never be read
        }
    }
    // The furthest value any element reads must lie in the array.
    uint64_t widest = 0;
    for (uint32_t component : mComponents)
        widest = std::max<uint64_t>(widest, component + 1);
    // The last element needs only its furthest component, not a full stride: with offset 0, stride
    // 4, count 2 and three components the reach is 0 + 4 * 1 + 3 = 7, so seven values are enough.
    // The 64-bit arithmetic keeps a large stride and count from wrapping round to a small reach.
    const uint64_t reach = uint64_t(mOffset) + uint64_t(mStride) * (mCount - 1) + std::max<uint64_t>(widest, 1);
    // The reach is at least 1, so an empty array needs the second condition to be accepted;
    // reading it gives defaults.
    mFits = reach <= data->size() || (data->empty() && mComponents.empty());
}

// Element i, component j, where j counts the named components only. Any index out of range returns
// a shared default (0 or an empty string), so callers cannot tell a missing value from a stored
// one and should check the counts where that matters.
template <class T>
const T& TDaeArrayAccessor<T>::operator()(uint32_t i, uint32_t j) const
{
    static const T sDefault{};
    if (!mData || mData->empty() || !mFits || i >= mCount || j >= mComponents.size())
        return sDefault;
    return (*mData)[size_t(mOffset) + size_t(mStride) * i + mComponents[j]];
}

// The member templates are defined in this source file, so other files can link only against the
// types instantiated here.
template class TDaeArrayAccessor<float>;
template class TDaeArrayAccessor<int32_t>;
template class TDaeArrayAccessor<str>;

// Each array is attempted even after another has failed, which is why the call stands to the left
// of && result. Arrays must be read before AddSource, which looks them up.
bool TDaeSources::ParseSource(const TElement* source)
{
    bool result = true;
    if (const TElement* floats = Child(source, "float_array"))
        result = AddFloatArray(floats, 1.0f);
    if (const TElement* ints = Child(source, "int_array"))
        result = AddIntArray(ints) && result;
    for (const char* kind : {"Name_array", "IDREF_array"})
        if (const TElement* names = Child(source, kind))
            result = AddStringArray(names) && result;
    // A damaged array makes no accessor.
    return result && AddSource(source);
}

// Exactly one of the three pointers is passed as non-null, so noting an array clears the other
// kinds and AddSource can tell which kind was read last.
void TDaeSources::NoteLastArray(const str& id, const std::vector<int32_t>* ints, const std::vector<float>* floats,
                                const std::vector<str>* names)
{
    mLastArrayId = id;
    mLastIntArray = ints;
    mLastFloatArray = floats;
    mLastNameArray = names;
}

bool TDaeSources::AddFloatArray(const TElement* element, float scale)
{
    const str id = Attr(element, "id");
    if (const auto it = mFloatArrays.find(id); it != mFloatArrays.end())
    {
        NoteLastArray(id, nullptr, &it->second, nullptr);
        return true;
    }
    uint32_t count = 0;
    if (!ReadCount(element, count))
        return false;
    std::vector<float>& values = mFloatArrays[id];
    // The pointer is to the vector inside the map, not to its values, so neither the resize below
    // nor later map insertions invalidate it.
    NoteLastArray(id, nullptr, &values, nullptr);
    values.resize(count);
    const char* text = Text(element);
    for (float& value : values)
    {
        if (!ReadFloat(text, value))
            return false; // fewer values than the count: the rest stay 0
        value *= scale;
    }
    return true;
}

bool TDaeSources::AddIntArray(const TElement* element)
{
    const str id = Attr(element, "id");
    if (const auto it = mIntArrays.find(id); it != mIntArrays.end())
    {
        NoteLastArray(id, &it->second, nullptr, nullptr);
        return true;
    }
    std::vector<int32_t>& values = mIntArrays[id];
    NoteLastArray(id, &values, nullptr, nullptr);
    return ParseIntArrayElement(values, element, 0);
}

bool TDaeSources::AddStringArray(const TElement* element)
{
    const str id = Attr(element, "id");
    if (const auto it = mNameArrays.find(id); it != mNameArrays.end())
    {
        NoteLastArray(id, nullptr, nullptr, &it->second);
        return true;
    }
    uint32_t count = 0;
    if (!ReadCount(element, count))
        return false;
    std::vector<str>& names = mNameArrays[id];
    NoteLastArray(id, nullptr, nullptr, &names);
    names.resize(count);
    const char* text = Text(element);
    for (str& name : names)
    {
        // Names are separated by any run of whitespace, line breaks included. With a count of 3,
        // the text "hip knee" fills two names, and the third search finds length 0 and fails.
        while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\v' || *text == '\f')
            ++text;
        const size_t length = std::strcspn(text, " \t\n\r\v\f");
        if (length == 0)
            return false; // fewer names than the count: the rest stay empty
        name = str(text, int(length));
        text += length;
    }
    return true;
}

// Builds the accessor first and stores it only if it fits, so a source that reaches outside its
// array never becomes available by id.
template <class T>
bool TDaeSources::AddAccessor(std::map<str, TDaeArrayAccessor<T>>& sources, const str& id, const TElement* accessor,
                              const std::vector<T>* data)
{
    TDaeArrayAccessor<T> made(accessor, data);
    if (!made.FitsArray())
        return false;
    sources.emplace(id, std::move(made));
    return true;
}

// The array's kind decides which map the source goes into, with floats tried before integers and
// names. A source without a common accessor succeeds but registers nothing, so looking it up later
// finds no accessor.
bool TDaeSources::AddSource(const TElement* source)
{
    const str id = Attr(source, "id");
    if (mFloatSources.count(id) || mIntSources.count(id) || mNameSources.count(id))
        return true;
    const TElement* accessor = Child(Child(source, "technique_common"), "accessor");
    if (!accessor)
        return true;
    const str arrayId = RefAttr(accessor, "source");
    if (const auto* floats = GetFloatArrayById(arrayId))
        return AddAccessor(mFloatSources, id, accessor, floats);
    if (const auto* ints = GetIntArrayById(arrayId))
        return AddAccessor(mIntSources, id, accessor, ints);
    if (const auto* names = GetStringArrayById(arrayId))
        return AddAccessor(mNameSources, id, accessor, names);
    // A source naming itself means the array it read last.
    if (arrayId != id)
        return false;
    if (mLastIntArray)
        return AddAccessor(mIntSources, id, accessor, mLastIntArray);
    if (mLastFloatArray)
        return AddAccessor(mFloatSources, id, accessor, mLastFloatArray);
    if (mLastNameArray)
        return AddAccessor(mNameSources, id, accessor, mLastNameArray);
    return false;
}

// The accessor returned belongs to this object. Callers must check for null, as an input may name
// a source that was not stored as floats.
const TFloatAccessor* TDaeSources::GetFloatSourceFromInput(const TElement* input) const
{
    return GetFloatSourceByName(RefAttr(input, "source"));
}

const TNameAccessor* TDaeSources::GetStringSourceFromInput(const TElement* input) const
{
    return GetStringSourceByName(RefAttr(input, "source"));
}

// Reads one matrix per element, row by row: row 1, column 3 is component 4 * 1 + 3 = 7. Fails with
// an empty list when an element has fewer than 16 readable components.
bool ReadMat4s(std::vector<TMat4>& matrices, const TFloatAccessor& accessor, float scale)
{
    matrices.clear();
    // Elements of 16 values without a readable component count as an empty list, not as an error,
    // so success does not mean that there are accessor.Count() matrices.
    if (accessor.Stride() == 16 && accessor.NumComponents() == 0)
        return true;
    if (accessor.NumComponents() < 16)
        return false;
    matrices.assign(accessor.Count(), TMat4());
    for (uint32_t i = 0; i < accessor.Count(); ++i)
    {
        TMat4& m = matrices[i];
        for (uint32_t r = 0; r < 4; ++r)
            for (uint32_t c = 0; c < 4; ++c)
                m[r][c] = accessor(i, 4 * r + c);
        // Only the translation, in the last column of the first three rows (components 3, 7 and
        // 11), is a length and takes the scale; rotation and the bottom row must stay as they are.
        m[0].w *= scale;
        m[1].w *= scale;
        m[2].w *= scale;
    }
    return true;
}

} // namespace VT51
