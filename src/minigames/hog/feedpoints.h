// The hidden-object game's named points for feed lines (shell/feedpoints.h):
//     @hidden_<picture>[<n>]   the n-th object (from 1; 1 when left out) still to be found that
//                              shows that picture ("coin", "key": the level file's
//                              "picture_label"), counted from the lowest layer up: its middle,
//                              or with "aim pictures" the middle of its picture
#pragma once

void RegisterHogFeedPoints();
