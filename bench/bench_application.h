// Text and windows need the toolkit: bench/main.cpp makes its application before any benchmark.
#pragma once
#include <QApplication>
#include <cassert>

inline void ApplicationBench() { assert(QApplication::instance()); }
