#include <cstdio>

int main() {
  std::puts("Tessivo launcher: the desktop is being built.");
  return 0;
}
