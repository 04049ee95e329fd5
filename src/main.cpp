// Telvarin: the program entry stays thin; start-up lives in the app library.
int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  return 0;
}
