/*
 * Hands arguments and both output streams to App::Main, returning its exit status.
 */
#include <iostream>

#include "app/App.hpp"

int main(int argc, char** argv) { return App::Main(argc, argv, std::cout, std::cerr); }
