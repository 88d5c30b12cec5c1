// The vandrel program: a window by default, or --headless with a script.
int main() { return 0; }
