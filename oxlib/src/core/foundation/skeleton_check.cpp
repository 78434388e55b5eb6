namespace VT51 { int oxSkeletonCheck() { return 0; } }
