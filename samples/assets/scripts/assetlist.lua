-- Asset lists of the sample. "sample" loads the dialog's pictures, the chime and the spinner
-- animation, and packs the small sprites into one atlas.
sample = {
  "images/",
  "sounds/",
  "anims/",
  AsAtlas{ name = "sprites", "sprites/" },
}
