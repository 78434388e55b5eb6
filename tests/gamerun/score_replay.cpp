/*
 * Recomputes a run's score from its debug log and compares each event with the points the game
 * logged. The constructor loads the prices, then takes the log's lines in order, since both the
 * combos and the floor at 0 depend on what came before. The recomputed points, not the logged
 * ones, go into the score.
 */
#include "score_replay.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace VT51::Testing {
namespace {

// The integer attributes of the file's root element, by name.
std::map<std::string, int> ReadPrices(const std::filesystem::path& path)
{
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::map<std::string, int> prices;
    const size_t root = text.find("<scores");
    // Skips the seven characters of "<scores"; without that tag the stream is empty and every
    // price later reads as 0.
    std::istringstream attributes(text.substr(root == std::string::npos ? text.size() : root + 7));
    for (std::string word; attributes >> word && word != "/>";)
    {
        const size_t equals = word.find("=\"");
        // std::stoi stops at the closing quote, and throws if the value doesn't start with a
        // number.
        if (equals != std::string::npos)
            prices[word.substr(0, equals)] = std::stoi(word.substr(equals + 2));
    }
    return prices;
}

struct TCombos
{
    int deliver = 1, pay = 1, clear = 1;

    // The combo of the kind in use; it rises and the other two start again.
    int Use(int TCombos::*kind)
    {
        // Read before the reset, which overwrites this kind too: three deliveries in a row return
        // 1, 2, 3, and a payment then puts the next delivery back to 1.
        const int combo = this->*kind;
        deliver = pay = clear = 1;
        this->*kind = std::min(combo + 1, 6);
        return combo;
    }
};

} // namespace

TScoreReplay::TScoreReplay(const std::filesystem::path& scoresFile, const std::string& debugText)
{
    std::map<std::string, int> price = ReadPrices(scoresFile);
    TCombos combos;
    std::istringstream lines(debugText);
    for (std::string line; std::getline(lines, line);)
    {
        const size_t at = line.find("Score event ");
        if (at == std::string::npos)
            continue;
        std::istringstream words(line.substr(at + 12));
        std::string operation;
        words >> operation;
        // Names absent from the line read as 0.
        std::map<std::string, int> value;
        for (std::string name; words >> name;)
            words >> value[name];
        int points = 0;
        if (operation == "deliver")
            points = price["deliver"] * combos.Use(&TCombos::deliver) + value["quality"] * price["good_cooking"] +
                     (value["dessert"] ? price["dessert"] : 0);
        else if (operation == "money")
        {
            // Integer division makes the steps: with tips 10 to 50 and mood 7, 40 / 10 * 7 = 28,
            // cut to 25; mood 2 gives 5, raised to 10.
            const int tip =
                std::max((price["tips_max"] - price["tips_min"]) / 10 * value["mood"] / 5 * 5, price["tips_min"]);
            points = value["price"] * combos.Use(&TCombos::pay) +
                     (value["mood"] == 10 ? price["max_mood"] : std::max(tip, 0));
        }
        else if (operation == "clear")
            points = price["clear"] * combos.Use(&TCombos::clear);
        else if (operation == "color")
            points = value["count"] * price["color"];
        else if (operation == "penalty")
            points = price["penalty"];
        else if (operation == "vip_penalty")
            points = price["vip_penalty"];
        else if (operation == "trash")
            points = value["hands"] * price["food_loss"];
        else
            mMismatches += "unknown event: " + line + "\n";
        if (points != value["points"])
            mMismatches += line + ": recomputed " + std::to_string(points) + "\n";
        ++mEvents;
        // Summed as long long because a negative sum would wrap in unsigned: 10 with -30 points
        // becomes 0.
        mScore = unsigned(std::max<long long>(0, (long long)mScore + points));
    }
}

} // namespace VT51::Testing
