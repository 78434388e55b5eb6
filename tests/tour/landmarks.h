// What each screen of the tour must show in its picture, checked on the frame and the live
// windows when the picture is taken: windows that show, texts they hold, and regions of known
// colour or of a drawn picture (not one flat colour). Not pixel for pixel: a region's colour
// counts with a tolerance and over a share of its pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace VT51::Testing {

// The landmarks of the screen a shot's name names (without its prefix), in two steps: the
// windows and their texts are checked, and the regions found, when the shot is asked for (the
// feed's next lines may change the windows before the frame is drawn); the regions are checked on
// the frame once it is drawn. A shot no entry names fails the test.
class TLandmarkCheck
{
public:
    explicit TLandmarkCheck(const std::string& shot);
    void ExpectOnFrame(const std::vector<uint8_t>& frame) const;

private:
    struct TBox
    {
        std::string what;
        int left, top, right, bottom;
        int colours;  // > 0: at least this many distinct colours
        uint32_t rgb; // else: the share of pixels near this colour
        float share;
    };
    std::string mShot;
    std::vector<TBox> mBoxes;
};

} // namespace VT51::Testing
