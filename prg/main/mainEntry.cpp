// Program entry of the game.
int main()
{
    return 0;
}
