// vandrel-server: the stand-in game server.
int main() { return 0; }
