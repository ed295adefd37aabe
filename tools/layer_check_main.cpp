// The program each layer check links one library into, whole: it runs nothing, it only has to link.
int main() { return 0; }
