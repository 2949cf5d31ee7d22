// The main of a window test program that can run at another display scale: --scale=<factor>
// sets it, as Qt takes it only before the application is made. Linked in place of gtest's own.
#include <gtest/gtest.h>

#include <QByteArray>
#include <string_view>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const std::string_view flag = "--scale=";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with(flag)) qputenv("QT_SCALE_FACTOR", QByteArray(arg.substr(flag.size()).data()));
  }
  return RUN_ALL_TESTS();
}
