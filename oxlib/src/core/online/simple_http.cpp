/*
 * Forwards each call to the current request object, which Init creates and replaces, and encodes
 * form values. Init must come before AddArg and DoRequest, which otherwise do nothing. Without a
 * request, the status is failed and the contents are null.
 */
#include "ox/simplehttp.h"

#include <cstring>

#include "core/online/http_data.h"

namespace VT51 {

TSimpleHttp::TSimpleHttp() = default;
TSimpleHttp::~TSimpleHttp() = default;

void TSimpleHttp::Init(const str& address, bool post, const str& destination)
{
    mData.reset(); // cancels the transfer of the request it replaces
    mData = std::make_unique<THttpData>(address, post, destination);
}

void TSimpleHttp::AddArg(const str& name, const str& value)
{
    if (mData)
        mData->AddArg(name, value);
}

void TSimpleHttp::AddArg(const str& name, int value)
{
    AddArg(name, str::getFormatted("%d", value));
}

void TSimpleHttp::DoRequest(int)
{
    if (mData)
        mData->DoRequest();
}

int TSimpleHttp::GetStatus() const
{
    return mData ? mData->GetStatus() : kFailed;
}
const char* TSimpleHttp::GetContents() const
{
    return mData ? mData->GetContents() : nullptr;
}
size_t TSimpleHttp::GetContentsLength() const
{
    return mData ? mData->GetContentsLength() : 0;
}
int TSimpleHttp::GetResponseCode() const
{
    return mData ? mData->GetResponseCode() : 0;
}
str TSimpleHttp::GetFailure() const
{
    if (!mData)
        return str("no request");
    return mData->GetFailure();
}

str TSimpleHttp::HttpSafeString(const str& value)
{
    // Every byte of a multi-byte UTF-8 character is above 0x7F, so walking the bytes treats
    // each character as a whole: only these ASCII characters are escaped.
    static constexpr char kEscaped[] = " \"#$%&+,/:;<=>?@[\\]^`{|}";
    static constexpr char kHex[] = "0123456789ABCDEF";
    const char* text = value.get_utf8();
    const int length = value.bytes();
    str encoded;
    // Room for the worst case, in which every byte becomes three characters.
    encoded.reserve(length * 3);
    int plainStart = 0;
    for (int i = 0; i < length; ++i)
    {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        // The zero byte is tested apart because strchr also finds the terminator of the list,
        // which would make a zero byte count as escaped.
        if (byte == 0 || !std::strchr(kEscaped, byte))
            continue;
        // Unescaped bytes are copied in runs, each flushed when an escaped one turns up. For "a
        // b&c" the runs are a, b and c, giving a%20b%26c; the last run is added after the loop.
        encoded.append(text + plainStart, i - plainStart);
        const char escape[3] = {'%', kHex[byte >> 4], kHex[byte & 0xF]};
        encoded.append(escape, 3);
        plainStart = i + 1;
    }
    encoded.append(text + plainStart, length - plainStart);
    return encoded;
}

} // namespace VT51
