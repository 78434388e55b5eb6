/*
 * Passes three child window names to the shared hint panel's constructor.
 */
#include "restaurant/play/tutorialpanel.h"

namespace {

constexpr levelui::THintPanel::TChildNames kChildNames{"lr_hint", "lr_tutorial_text", "lr_button_skip_step"};

} // namespace

TLRTutorialPanel::TLRTutorialPanel() : THintPanel(kChildNames) {}
