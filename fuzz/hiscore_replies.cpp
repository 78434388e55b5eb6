// Arbitrary bytes as a leaderboard server reply, read by each reply parser in turn; the
// categories and the score list they leave behind are then walked, and every text of them is
// laid out as the high-score screen shows it.
#include <cstdint>
#include <string>

#include "ox/color.h"
#include "ox/hiscores.h"
#include "ox/platform.h"
#include "ox/textgraphic.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static VT51::TOxHiscores* client = [] {
        VT51::TPlatform::SetConfig(VT51::TPlatform::kEncryptionKey, "RnV6ektleTE");
        VT51::TPlatform::SetConfig("hiscoreverbose", "1");
        return new VT51::TOxHiscores(false);
    }();
    // A row of the screen, in the built-in font.
    static VT51::TTextGraphic* row =
        new VT51::TTextGraphic(VT51::str(), 160, 30, 0, VT51::str(), 20, VT51::TColor(1, 1, 1, 1));
    const std::string reply(reinterpret_cast<const char*>(data), size);
    client->ParseReturnForErrors(reply.c_str());
    client->ParseCategoryData(reply.c_str());
    client->ParseScoreData(reply.c_str());

    VT51::str name;
    for (int i = 0; i < client->GetCategoryCount(); ++i)
    {
        client->GetCategoryName(i, &name);
        row->SetText(name);
    }
    int score = 0, rank = 0;
    VT51::str gameData;
    for (int i = 0; i < client->GetScoreCount(false); ++i)
    {
        client->GetScore(false, i, &rank, &name, nullptr, &score, &gameData);
        row->SetText(name);
        row->SetText(gameData);
    }
    client->GetUserGlobalScore(&score, &rank, &name);
    return 0;
}
