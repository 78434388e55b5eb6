-- The start loader: black over the whole screen, the filling ring near the bottom.
MakeDialog{
  StartLoader{ name = "startloader", x = 0, y = 0, w = 1024, h = 768, progress_pos_x = 512, progress_pos_y = 600 },
}
