// The steps of the restaurant tutorials (worlds 2 to 6) and their names in the tutorial file.
// TUTORIAL_NONE stands for no step: no tutorial runs.
#pragma once

#include "toolkit/tagtable.h"

// name of the enumerator, value, name in the tutorial file
// (kept one entry a line by hand)
// clang-format off
#define RESTAURANT_TUTORIAL_STEPS(X)                                                                            \
    X(TUTORIAL_LR_SOUP_BEGIN, 0, "lr_soup_begin") X(TUTORIAL_LR_SOUP_SIT, 1, "lr_soup_sit")                      \
    X(TUTORIAL_LR_SOUP_WANTS, 2, "lr_soup_wants") X(TUTORIAL_LR_SOUP_ORDER, 3, "lr_soup_order")                  \
    X(TUTORIAL_LR_SOUP_WAIT, 4, "lr_soup_wait") X(TUTORIAL_LR_SOUP_SEASON, 5, "lr_soup_season")                  \
    X(TUTORIAL_LR_SOUP_WAIT2, 6, "lr_soup_wait2") X(TUTORIAL_LR_SOUP_TAKE_BREAD, 7, "lr_soup_take_bread")        \
    X(TUTORIAL_LR_SOUP_TAKE_SOUP, 8, "lr_soup_take_soup") X(TUTORIAL_LR_SOUP_PUT_ORDER, 9, "lr_soup_put_order")  \
    X(TUTORIAL_LR_SANDWICH_BEGIN, 10, "lr_sandwich_begin") X(TUTORIAL_LR_SANDWICH_SIT, 11, "lr_sandwich_sit")    \
    X(TUTORIAL_LR_SANDWICH_WANTS, 12, "lr_sandwich_wants")                                                       \
    X(TUTORIAL_LR_SANDWICH_TAKE_MEAT, 13, "lr_sandwich_take_meat")                                               \
    X(TUTORIAL_LR_SANDWICH_MEAT_TO_MEATCHOPPER, 14, "lr_sandwich_meat_to_meatchopper")                           \
    X(TUTORIAL_LR_SANDWICH_WAIT_MEAT, 15, "lr_sandwich_wait_meat")                                               \
    X(TUTORIAL_LR_SANDWICH_TAKE_CUTLET_RAW, 16, "lr_sandwich_take_cutlet_raw")                                   \
    X(TUTORIAL_LR_SANDWICH_PUT_CUTLET_RAW, 17, "lr_sandwich_put_cutlet_raw")                                     \
    X(TUTORIAL_LR_SANDWICH_WAIT, 18, "lr_sandwich_wait") X(TUTORIAL_LR_SANDWICH_TURN, 19, "lr_sandwich_turn")    \
    X(TUTORIAL_LR_SANDWICH_WAIT2, 20, "lr_sandwich_wait2")                                                       \
    X(TUTORIAL_LR_SANDWICH_TAKE_BREAD, 21, "lr_sandwich_take_bread")                                             \
    X(TUTORIAL_LR_SANDWICH_TAKE_CUTLET, 22, "lr_sandwich_take_cutlet")                                           \
    X(TUTORIAL_LR_SANDWICH_TO_CUSTOMER, 23, "lr_sandwich_to_customer")                                           \
    X(TUTORIAL_LR_SANDWICH_END, 24, "lr_sandwich_end") X(TUTORIAL_HH_EYES_BEGIN, 25, "hh_eyes_begin")            \
    X(TUTORIAL_HH_EYES_SIT, 26, "hh_eyes_sit") X(TUTORIAL_HH_EYES_WANTS, 27, "hh_eyes_wants")                    \
    X(TUTORIAL_HH_EYES_TAKE_RAW, 28, "hh_eyes_take_raw") X(TUTORIAL_HH_EYES_PUT_TO_STOVE, 29, "hh_eyes_put_to_stove") \
    X(TUTORIAL_HH_EYES_WAIT, 30, "hh_eyes_wait") X(TUTORIAL_HH_EYES_TURN, 31, "hh_eyes_turn")                    \
    X(TUTORIAL_HH_EYES_WAIT2, 32, "hh_eyes_wait2") X(TUTORIAL_HH_EYES_TAKE_PROD, 33, "hh_eyes_take_prod")        \
    X(TUTORIAL_HH_EYES_MAKE, 34, "hh_eyes_make") X(TUTORIAL_HH_EYES_TO_CUSTOMER, 35, "hh_eyes_to_customer")      \
    X(TUTORIAL_HH_PASTA_BEGIN, 36, "hh_pasta_begin") X(TUTORIAL_HH_PASTA_SIT, 37, "hh_pasta_sit")                \
    X(TUTORIAL_HH_PASTA_WANTS, 38, "hh_pasta_wants") X(TUTORIAL_HH_PASTA_TAKE_RAW, 39, "hh_pasta_take_raw")      \
    X(TUTORIAL_HH_PASTA_PUT_TO_STOVE, 40, "hh_pasta_put_to_stove") X(TUTORIAL_HH_PASTA_WAIT, 41, "hh_pasta_wait") \
    X(TUTORIAL_HH_PASTA_TURN, 42, "hh_pasta_turn") X(TUTORIAL_HH_PASTA_WAIT2, 43, "hh_pasta_wait2")              \
    X(TUTORIAL_HH_PASTA_TAKE_PRODUCT, 44, "hh_pasta_take_product")                                               \
    X(TUTORIAL_HH_PASTA_TAKE_SOUCE, 45, "hh_pasta_take_souce")                                                   \
    X(TUTORIAL_HH_PASTA_TO_CUSTOMER, 46, "hh_pasta_to_customer") X(TUTORIAL_HH_PASTA_END, 47, "hh_pasta_end")    \
    X(TUTORIAL_SUB_HAM_BEGIN, 48, "sub_ham_begin") X(TUTORIAL_SUB_HAM_SIT, 49, "sub_ham_sit")                    \
    X(TUTORIAL_SUB_HAM_WANTS, 50, "sub_ham_wants") X(TUTORIAL_SUB_HAM_TAKE_BREAD, 51, "sub_ham_take_bread")      \
    X(TUTORIAL_SUB_HAM_TAKE_HAM, 52, "sub_ham_take_ham") X(TUTORIAL_SUB_HAM_TO_CUSTOMER, 53, "sub_ham_to_customer") \
    X(TUTORIAL_SUB_BEGIN, 54, "sub_begin") X(TUTORIAL_SUB_SIT, 55, "sub_sit") X(TUTORIAL_SUB_WANTS, 56, "sub_wants") \
    X(TUTORIAL_SUB_TAKE_RAW, 57, "sub_take_raw") X(TUTORIAL_SUB_PUT_TO_STOVE, 58, "sub_put_to_stove")            \
    X(TUTORIAL_SUB_WAIT, 59, "sub_wait") X(TUTORIAL_SUB_TURN, 60, "sub_turn") X(TUTORIAL_SUB_WAIT2, 61, "sub_wait2") \
    X(TUTORIAL_SUB_TAKE_BREAD, 62, "sub_take_bread") X(TUTORIAL_SUB_TAKE_TOMATO, 63, "sub_take_tomato")          \
    X(TUTORIAL_SUB_TAKE_PRODUCT, 64, "sub_take_product") X(TUTORIAL_SUB_TO_CUSTOMER, 65, "sub_to_customer")      \
    X(TUTORIAL_SUB_END, 66, "sub_end") X(TUTORIAL_TT_BEGIN, 67, "tt_begin") X(TUTORIAL_TT_SIT, 68, "tt_sit")      \
    X(TUTORIAL_TT_PRE_WANTS, 69, "tt_pre_wants") X(TUTORIAL_TT_WANTS, 70, "tt_wants")                            \
    X(TUTORIAL_TT_TAKE_RAW, 71, "tt_take_raw") X(TUTORIAL_TT_PUT_TO_MEATCHOPPER, 72, "tt_put_to_meatchopper")    \
    X(TUTORIAL_TT_WAIT_MEAT, 73, "tt_wait_meat") X(TUTORIAL_TT_TAKE_MEAT, 74, "tt_take_meat")                    \
    X(TUTORIAL_TT_MAKE_KEBAB, 75, "tt_make_kebab") X(TUTORIAL_TT_TAKE_MEAT2, 76, "tt_take_meat2")                \
    X(TUTORIAL_TT_PUT_TO_STOVE1, 77, "tt_put_to_stove1") X(TUTORIAL_TT_PUT_TO_STOVE2, 78, "tt_put_to_stove2")    \
    X(TUTORIAL_TT_WAIT, 79, "tt_wait") X(TUTORIAL_TT_TURN, 80, "tt_turn") X(TUTORIAL_TT_TURN2, 81, "tt_turn2")    \
    X(TUTORIAL_TT_WAIT2, 82, "tt_wait2") X(TUTORIAL_TT_TAKE_PRODUCT, 83, "tt_take_product")                      \
    X(TUTORIAL_TT_TO_CUSTOMER, 84, "tt_to_customer") X(TUTORIAL_GM_BEGIN, 85, "gm_begin")                        \
    X(TUTORIAL_GM_SIT, 86, "gm_sit") X(TUTORIAL_GM_WANTS, 87, "gm_wants") X(TUTORIAL_GM_ORDER, 88, "gm_order")    \
    X(TUTORIAL_GM_WAIT, 89, "gm_wait") X(TUTORIAL_GM_TURN, 90, "gm_turn") X(TUTORIAL_GM_WAIT2, 91, "gm_wait2")    \
    X(TUTORIAL_GM_TAKE_PRODUCT, 92, "gm_take_product") X(TUTORIAL_GM_TAKE_BISCUIT, 93, "gm_take_biscuit")        \
    X(TUTORIAL_GM_TAKE_SOUSE, 94, "gm_take_souse") X(TUTORIAL_GM_TO_CUSTOMER, 95, "gm_to_customer")              \
    X(TUTORIAL_CELEBRITY_SIT, 96, "celebrity_sit") X(TUTORIAL_CELEBRITY_SIT2, 97, "celebrity_sit2")              \
    X(TUTORIAL_CELEBRITY_ORDER, 98, "celebrity_order") X(TUTORIAL_CELEBRITY_PHOTO, 99, "celebrity_photo")        \
    X(TUTORIAL_CELEBRITY_WAIT, 100, "celebrity_wait") X(TUTORIAL_CELEBRITY_BONUS, 101, "celebrity_bonus")        \
    X(TUTORIAL_COFFEE_HINT, 102, "coffee_hint") X(TUTORIAL_HOLDER_HINT, 103, "holder_hint")                      \
    X(TUTORIAL_JUKEBOX_HINT, 104, "jukebox_hint") X(TUTORIAL_CHILI_HINT, 105, "chili_hint")                      \
    X(TUTORIAL_CUSTOMER_FEMALE_CELEBRITY_1, 106, "customer_female_celebrity_1")                                  \
    X(TUTORIAL_CUSTOMER_FEMALE_CELEBRITY_2, 107, "customer_female_celebrity_2")                                  \
    X(TUTORIAL_CUSTOMER_FEMALE_CELEBRITY_3, 108, "customer_female_celebrity_3")                                  \
    X(TUTORIAL_CUSTOMER_MASCOT_1, 109, "customer_mascot_1") X(TUTORIAL_CUSTOMER_MASCOT_2, 110, "customer_mascot_2") \
    X(TUTORIAL_CUSTOMER_MASCOT_3, 111, "customer_mascot_3") X(TUTORIAL_CUSTOMER_STUDENT_1, 112, "customer_student_1") \
    X(TUTORIAL_CUSTOMER_STUDENT_2, 113, "customer_student_2") X(TUTORIAL_CUSTOMER_STUDENT_3, 114, "customer_student_3") \
    X(TUTORIAL_CUSTOMER_CELLGUY_1, 115, "customer_cellguy_1") X(TUTORIAL_CUSTOMER_CELLGUY_2, 116, "customer_cellguy_2") \
    X(TUTORIAL_CUSTOMER_CELLGUY_3, 117, "customer_cellguy_3")                                                    \
    X(TUTORIAL_CUSTOMER_BOOKWORM_1, 118, "customer_bookworm_1")                                                  \
    X(TUTORIAL_CUSTOMER_BOOKWORM_2, 119, "customer_bookworm_2")                                                  \
    X(TUTORIAL_CUSTOMER_BOOKWORM_3, 120, "customer_bookworm_3")                                                  \
    X(TUTORIAL_NEWS_HINT, 121, "news_hint")

#define RESTAURANT_TUTORIAL_ENUMERATOR(identifier, value, name) identifier = value,

enum eTutorial
{
    RESTAURANT_TUTORIAL_STEPS(RESTAURANT_TUTORIAL_ENUMERATOR)
    TUTORIAL_NONE = 122,
};
// clang-format on

#undef RESTAURANT_TUTORIAL_ENUMERATOR

// Unknown names parse as TUTORIAL_NONE.
template <>
inline void TTags<eTutorial>::init(TBasicTagTable<eTutorial>& table)
{
#define RESTAURANT_TUTORIAL_TAG(identifier, value, name) table.registerTag(identifier, name);
    RESTAURANT_TUTORIAL_STEPS(RESTAURANT_TUTORIAL_TAG)
#undef RESTAURANT_TUTORIAL_TAG
}

template <>
inline eTutorial TTags<eTutorial>::unknown()
{
    return TUTORIAL_NONE;
}
