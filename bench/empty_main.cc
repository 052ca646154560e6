// The start-up floor: a C++ program that does nothing, built like babble.
int main() { return 0; }
