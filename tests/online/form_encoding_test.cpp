// The form encoding of values and the building of argument lists and request addresses.
#include <gtest/gtest.h>

#include "core/online/http_data.h"
#include "ox/simplehttp.h"

namespace VT51 {
namespace {

struct TEncodingCase
{
    const char* value;
    const char* encoded;
};

TEST(HttpFormEncoding, EscapesExactlyTheReservedAsciiCharacters)
{
    const TEncodingCase cases[] = {
        {"a b", "a%20b"},
        {"a&b=c", "a%26b%3Dc"},
        {"1+1/2", "1%2B1%2F2"},
        {"~-.!*'()_", "~-.!*'()_"},
        {"\"#$%,:;<>?@[\\]^`{|}", "%22%23%24%25%2C%3A%3B%3C%3E%3F%40%5B%5C%5D%5E%60%7B%7C%7D"},
        {"caf\xC3\xA9", "caf\xC3\xA9"}, // UTF-8 bytes stay as they are
        {"line\nfeed\r", "line\nfeed\r"},
        {"", ""},
    };
    for (const TEncodingCase& c : cases)
        EXPECT_EQ(TSimpleHttp::HttpSafeString(str(c.value)), str(c.encoded)) << "value: " << c.value;
}

TEST(HttpFormEncoding, ArgumentsJoinInCallOrderWithNamesUnencoded)
{
    THttpData get(str("http://host/path"), false, str());
    EXPECT_EQ(get.GetFullUrl(), str("http://host/path"));
    get.AddArg(str("a"), str("1"));
    get.AddArg(str("b"), str("2"));
    get.AddArg(str("a"), str("x y"));
    get.AddArg(str("n&m"), str("&"));
    EXPECT_EQ(get.GetFullUrl(), str("http://host/path?a=1&b=2&a=x%20y&n&m=%26"));
    EXPECT_FALSE(get.CreateURLRequest().hasBody);

    THttpData post(str("http://host/path"), true, str());
    EXPECT_FALSE(post.CreateURLRequest().hasBody);
    post.AddArg(str("a"), str("1"));
    EXPECT_EQ(post.GetFullUrl(), str("http://host/path"));
    const TUrlRequest request = post.CreateURLRequest();
    // No response within 15 s, a pause of 15 s in the reply, 30 s in all or an eleventh
    // redirect end the transfer.
    EXPECT_EQ(request.timeoutSeconds, 15u);
    EXPECT_EQ(request.deadlineSeconds, 30u);
    EXPECT_EQ(request.maxRedirects, 10u);
    EXPECT_TRUE(request.hasBody);
    EXPECT_EQ(request.body, "a=1");
    ASSERT_EQ(request.headerFields.size(), 1u);
    EXPECT_EQ(request.headerFields[0].first, str("Content-Type"));
    EXPECT_EQ(request.headerFields[0].second, str("application/x-www-form-urlencoded"));
}

TEST(HttpFormEncoding, WithoutARequestNothingHappens)
{
    TSimpleHttp http;
    http.AddArg(str("a"), str("1"));
    http.AddArg(str("n"), 1);
    http.DoRequest(0);
    EXPECT_EQ(http.GetStatus(), TSimpleHttp::kFailed);
    EXPECT_EQ(http.GetContents(), nullptr);
    EXPECT_EQ(http.GetContentsLength(), 0u);
}

} // namespace
} // namespace VT51
