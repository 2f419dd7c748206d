// pravix: the postprocessor. (Start-up comes with the reader.)
int main() { return 2; }
