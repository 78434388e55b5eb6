// The sound thread: every 300 ms it runs the sound manager's update of the playing instances.
#pragma once

#include "ox/thread.h"

namespace VT51 {

class TSoundThread : public TThread
{
public:
    static constexpr uint32_t kPeriodMs = 300;

    ~TSoundThread() override;

protected:
    void Task(const std::atomic<bool>* stop) override;
};

} // namespace VT51
