// A callback.dll that lacks GetCallBackProcAddress, as a broken host install
// would have it.
extern "C" int __stdcall SomethingElse() { return 0; }
