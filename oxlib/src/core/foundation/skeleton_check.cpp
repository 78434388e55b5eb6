namespace VT51 {
int oxSkeletonCheck()
{
    return 0;
}
} // namespace VT51
