// Builds the precompiled headers that the programs of one kind share; never run.
int main() { return 0; }
