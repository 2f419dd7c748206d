// telban: the simulator. (Start-up comes with the window.)
int main() { return 2; }
