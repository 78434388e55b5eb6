// The steps of the restaurant tutorials (worlds 2 to 6) and their names in the tutorial file.
// kTutorialNone stands for no step: no tutorial runs.
#pragma once

#include "toolkit/tagtable.h"

// name of the enumerator, value, name in the tutorial file
// (kept one entry a line by hand)
// clang-format off
#define RESTAURANT_TUTORIAL_STEPS(X)                                                                            \
    X(kTutorialLrSoupBegin, 0, "lr_soup_begin") X(kTutorialLrSoupSit, 1, "lr_soup_sit")                          \
    X(kTutorialLrSoupWants, 2, "lr_soup_wants") X(kTutorialLrSoupOrder, 3, "lr_soup_order")                      \
    X(kTutorialLrSoupWait, 4, "lr_soup_wait") X(kTutorialLrSoupSeason, 5, "lr_soup_season")                      \
    X(kTutorialLrSoupWait2, 6, "lr_soup_wait2") X(kTutorialLrSoupTakeBread, 7, "lr_soup_take_bread")             \
    X(kTutorialLrSoupTakeSoup, 8, "lr_soup_take_soup") X(kTutorialLrSoupPutOrder, 9, "lr_soup_put_order")        \
    X(kTutorialLrSandwichBegin, 10, "lr_sandwich_begin") X(kTutorialLrSandwichSit, 11, "lr_sandwich_sit")        \
    X(kTutorialLrSandwichWants, 12, "lr_sandwich_wants")                                                         \
    X(kTutorialLrSandwichTakeMeat, 13, "lr_sandwich_take_meat")                                                  \
    X(kTutorialLrSandwichMeatToMeatchopper, 14, "lr_sandwich_meat_to_meatchopper")                               \
    X(kTutorialLrSandwichWaitMeat, 15, "lr_sandwich_wait_meat")                                                  \
    X(kTutorialLrSandwichTakeCutletRaw, 16, "lr_sandwich_take_cutlet_raw")                                       \
    X(kTutorialLrSandwichPutCutletRaw, 17, "lr_sandwich_put_cutlet_raw")                                         \
    X(kTutorialLrSandwichWait, 18, "lr_sandwich_wait") X(kTutorialLrSandwichTurn, 19, "lr_sandwich_turn")        \
    X(kTutorialLrSandwichWait2, 20, "lr_sandwich_wait2")                                                         \
    X(kTutorialLrSandwichTakeBread, 21, "lr_sandwich_take_bread")                                                \
    X(kTutorialLrSandwichTakeCutlet, 22, "lr_sandwich_take_cutlet")                                              \
    X(kTutorialLrSandwichToCustomer, 23, "lr_sandwich_to_customer")                                              \
    X(kTutorialLrSandwichEnd, 24, "lr_sandwich_end") X(kTutorialHhEyesBegin, 25, "hh_eyes_begin")                \
    X(kTutorialHhEyesSit, 26, "hh_eyes_sit") X(kTutorialHhEyesWants, 27, "hh_eyes_wants")                        \
    X(kTutorialHhEyesTakeRaw, 28, "hh_eyes_take_raw") X(kTutorialHhEyesPutToStove, 29, "hh_eyes_put_to_stove")   \
    X(kTutorialHhEyesWait, 30, "hh_eyes_wait") X(kTutorialHhEyesTurn, 31, "hh_eyes_turn")                        \
    X(kTutorialHhEyesWait2, 32, "hh_eyes_wait2") X(kTutorialHhEyesTakeProd, 33, "hh_eyes_take_prod")             \
    X(kTutorialHhEyesMake, 34, "hh_eyes_make") X(kTutorialHhEyesToCustomer, 35, "hh_eyes_to_customer")           \
    X(kTutorialHhPastaBegin, 36, "hh_pasta_begin") X(kTutorialHhPastaSit, 37, "hh_pasta_sit")                    \
    X(kTutorialHhPastaWants, 38, "hh_pasta_wants") X(kTutorialHhPastaTakeRaw, 39, "hh_pasta_take_raw")           \
    X(kTutorialHhPastaPutToStove, 40, "hh_pasta_put_to_stove") X(kTutorialHhPastaWait, 41, "hh_pasta_wait")      \
    X(kTutorialHhPastaTurn, 42, "hh_pasta_turn") X(kTutorialHhPastaWait2, 43, "hh_pasta_wait2")                  \
    X(kTutorialHhPastaTakeProduct, 44, "hh_pasta_take_product")                                                  \
    X(kTutorialHhPastaTakeSouce, 45, "hh_pasta_take_souce")                                                      \
    X(kTutorialHhPastaToCustomer, 46, "hh_pasta_to_customer") X(kTutorialHhPastaEnd, 47, "hh_pasta_end")         \
    X(kTutorialSubHamBegin, 48, "sub_ham_begin") X(kTutorialSubHamSit, 49, "sub_ham_sit")                        \
    X(kTutorialSubHamWants, 50, "sub_ham_wants") X(kTutorialSubHamTakeBread, 51, "sub_ham_take_bread")           \
    X(kTutorialSubHamTakeHam, 52, "sub_ham_take_ham") X(kTutorialSubHamToCustomer, 53, "sub_ham_to_customer")    \
    X(kTutorialSubBegin, 54, "sub_begin") X(kTutorialSubSit, 55, "sub_sit") X(kTutorialSubWants, 56, "sub_wants") \
    X(kTutorialSubTakeRaw, 57, "sub_take_raw") X(kTutorialSubPutToStove, 58, "sub_put_to_stove")                 \
    X(kTutorialSubWait, 59, "sub_wait") X(kTutorialSubTurn, 60, "sub_turn") X(kTutorialSubWait2, 61, "sub_wait2") \
    X(kTutorialSubTakeBread, 62, "sub_take_bread") X(kTutorialSubTakeTomato, 63, "sub_take_tomato")              \
    X(kTutorialSubTakeProduct, 64, "sub_take_product") X(kTutorialSubToCustomer, 65, "sub_to_customer")          \
    X(kTutorialSubEnd, 66, "sub_end") X(kTutorialTtBegin, 67, "tt_begin") X(kTutorialTtSit, 68, "tt_sit")        \
    X(kTutorialTtPreWants, 69, "tt_pre_wants") X(kTutorialTtWants, 70, "tt_wants")                               \
    X(kTutorialTtTakeRaw, 71, "tt_take_raw") X(kTutorialTtPutToMeatchopper, 72, "tt_put_to_meatchopper")         \
    X(kTutorialTtWaitMeat, 73, "tt_wait_meat") X(kTutorialTtTakeMeat, 74, "tt_take_meat")                        \
    X(kTutorialTtMakeKebab, 75, "tt_make_kebab") X(kTutorialTtTakeMeat2, 76, "tt_take_meat2")                    \
    X(kTutorialTtPutToStove1, 77, "tt_put_to_stove1") X(kTutorialTtPutToStove2, 78, "tt_put_to_stove2")          \
    X(kTutorialTtWait, 79, "tt_wait") X(kTutorialTtTurn, 80, "tt_turn") X(kTutorialTtTurn2, 81, "tt_turn2")      \
    X(kTutorialTtWait2, 82, "tt_wait2") X(kTutorialTtTakeProduct, 83, "tt_take_product")                         \
    X(kTutorialTtToCustomer, 84, "tt_to_customer") X(kTutorialGmBegin, 85, "gm_begin")                           \
    X(kTutorialGmSit, 86, "gm_sit") X(kTutorialGmWants, 87, "gm_wants") X(kTutorialGmOrder, 88, "gm_order")      \
    X(kTutorialGmWait, 89, "gm_wait") X(kTutorialGmTurn, 90, "gm_turn") X(kTutorialGmWait2, 91, "gm_wait2")      \
    X(kTutorialGmTakeProduct, 92, "gm_take_product") X(kTutorialGmTakeBiscuit, 93, "gm_take_biscuit")            \
    X(kTutorialGmTakeSouse, 94, "gm_take_souse") X(kTutorialGmToCustomer, 95, "gm_to_customer")                  \
    X(kTutorialCelebritySit, 96, "celebrity_sit") X(kTutorialCelebritySit2, 97, "celebrity_sit2")                \
    X(kTutorialCelebrityOrder, 98, "celebrity_order") X(kTutorialCelebrityPhoto, 99, "celebrity_photo")          \
    X(kTutorialCelebrityWait, 100, "celebrity_wait") X(kTutorialCelebrityBonus, 101, "celebrity_bonus")          \
    X(kTutorialCoffeeHint, 102, "coffee_hint") X(kTutorialHolderHint, 103, "holder_hint")                        \
    X(kTutorialJukeboxHint, 104, "jukebox_hint") X(kTutorialChiliHint, 105, "chili_hint")                        \
    X(kTutorialCustomerFemaleCelebrity1, 106, "customer_female_celebrity_1")                                     \
    X(kTutorialCustomerFemaleCelebrity2, 107, "customer_female_celebrity_2")                                     \
    X(kTutorialCustomerFemaleCelebrity3, 108, "customer_female_celebrity_3")                                     \
    X(kTutorialCustomerMascot1, 109, "customer_mascot_1") X(kTutorialCustomerMascot2, 110, "customer_mascot_2")  \
    X(kTutorialCustomerMascot3, 111, "customer_mascot_3") X(kTutorialCustomerStudent1, 112, "customer_student_1") \
    X(kTutorialCustomerStudent2, 113, "customer_student_2") X(kTutorialCustomerStudent3, 114, "customer_student_3") \
    X(kTutorialCustomerCellguy1, 115, "customer_cellguy_1") X(kTutorialCustomerCellguy2, 116, "customer_cellguy_2") \
    X(kTutorialCustomerCellguy3, 117, "customer_cellguy_3")                                                      \
    X(kTutorialCustomerBookworm1, 118, "customer_bookworm_1")                                                    \
    X(kTutorialCustomerBookworm2, 119, "customer_bookworm_2")                                                    \
    X(kTutorialCustomerBookworm3, 120, "customer_bookworm_3")                                                    \
    X(kTutorialNewsHint, 121, "news_hint")

// Turns one list entry into one enumerator and drops its file name: the entry for
// kTutorialLrSoupSit becomes "kTutorialLrSoupSit = 1,". The comma belongs to the macro because the
// list puts nothing between its entries. The list is kept once and expanded twice, here for the
// values and below for the names, so the two cannot drift apart.
#define RESTAURANT_TUTORIAL_ENUMERATOR(identifier, value, name) identifier = value,

// The values are used as numbers, so they must run from 0 without gaps. The tutorial manager
// indexes its descriptor arrays with them and sizes those arrays by kTutorialNone, which therefore
// has to stay one above the last step: 121 is the last valid index and 122 the size. A step added
// at the end takes 122 and moves kTutorialNone to 123; without that move the two would share a
// value, and the new step would be taken for no step at all. The values also go into the metrics
// records as plain integers, so renumbering changes what those records mean.
enum eTutorial
{
    // The order is the order of play: completing a step starts the one with the next value unless
    // the step is listed as ending its sequence. kTutorialHhEyesToCustomer (35) thus leads to
    // kTutorialHhPastaBegin (36), while kTutorialLrSandwichEnd (24) stops before
    // kTutorialHhEyesBegin (25). A step put inside a lesson needs its place in that run, and all
    // values after it shift by one. The four hints from coffee to chili must stay together, as
    // they are recognised by their range.
    RESTAURANT_TUTORIAL_STEPS(RESTAURANT_TUTORIAL_ENUMERATOR)
    kTutorialNone = 122,
};
// clang-format on

#undef RESTAURANT_TUTORIAL_ENUMERATOR

// Unknown names parse as kTutorialNone.
template <>
inline void TTags<eTutorial>::init(TBasicTagTable<eTutorial>& table)
{
// The second use of the list keeps the identifier and the file name and drops the value. Each
// entry becomes a complete statement, semicolon included, such as registerTag(kTutorialLrSoupSit,
// "lr_soup_sit"). The name has to equal the "name" attribute of the step's element in the tutorial
// file, and it also forms the key of the step's text, so a renamed step needs both the file and
// the text key changed with it.
#define RESTAURANT_TUTORIAL_TAG(identifier, value, name) table.registerTag(identifier, name);
    // kTutorialNone is not in the list and so gets no name here. An element of the tutorial file
    // therefore cannot name it on purpose; it only comes out of parsing as the answer for a name
    // that is not registered, which LoadSteps reports and skips.
    RESTAURANT_TUTORIAL_STEPS(RESTAURANT_TUTORIAL_TAG)
#undef RESTAURANT_TUTORIAL_TAG
}

// A full specialization is an ordinary function, so it is marked inline to let several source
// files include this header without duplicate definitions at link time. It must also be declared
// before anything uses TTags<eTutorial>::unknown, or the program is ill-formed; keeping it beside
// the enum ensures that for whoever includes the steps.
template <>
inline eTutorial TTags<eTutorial>::unknown()
{
    // This value lies one past the descriptor arrays, so a parsed step has to be compared with it
    // before it is used as an index.
    return kTutorialNone;
}
