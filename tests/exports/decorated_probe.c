/* A DLL linked without --kill-at, so its stdcall export keeps the @N
 * decoration: the export check must refuse it. */
__declspec(dllexport) int __stdcall Probe(int value) { return value; }
