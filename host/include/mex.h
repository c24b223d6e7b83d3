/* The interface for compiled commands that the stand-in host offers its
 * plug-ins: the part of a MATLAB-compatible host's interface that our
 * plug-ins use, with the by-value C signatures.  A plug-in links nothing for
 * it; the symbols are resolved from the host process when it is loaded. */
#ifndef STANDIN_MEX_H
#define STANDIN_MEX_H

#include <stddef.h>

#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* A host array; plug-ins only hold its address. */
typedef struct mx_array mxArray;

typedef size_t mwSize;

typedef enum { mxREAL = 0, mxCOMPLEX = 1 } mxComplexity;

/* Rows; columns (for an N-D array, the product of every dimension after the
 * first); number of dimensions (2 or more); number of elements. */
size_t mxGetM(const mxArray* a);
size_t mxGetN(const mxArray* a);
size_t mxGetNumberOfDimensions(const mxArray* a);
size_t mxGetNumberOfElements(const mxArray* a);

bool mxIsDouble(const mxArray* a);
bool mxIsSparse(const mxArray* a);
bool mxIsComplex(const mxArray* a);

/* The first double of the real and of the imaginary data, column-major (for a
 * sparse array, of its nonzeros).  NULL for an array that holds no such data:
 * mxGetPi of an array without imaginary data, either of them for an empty
 * array or an array of another class than double. */
double* mxGetPr(const mxArray* a);
double* mxGetPi(const mxArray* a);

double mxGetNaN(void);

/* A new m x n double matrix filled with zeros, its imaginary data too when
 * complex; NULL when it cannot be created. */
mxArray* mxCreateDoubleMatrix(mwSize m, mwSize n, mxComplexity complexity);
/* Destroys an array the plug-in created; NULL is ignored. */
void mxDestroyArray(mxArray* a);

/* Ends the call with an error whose message is the text.  It unwinds the
 * plug-in's frames with a C++ exception, so C code that calls it must be
 * built with unwind tables (-fexceptions). */
__attribute__((noreturn)) void mexErrMsgTxt(const char* text);
void mexWarnMsgTxt(const char* text);

/* The entry that every plug-in defines: the host calls it with the number of
 * outputs wanted, the output slots (at least one, each NULL), the number of
 * inputs and the inputs. */
__attribute__((visibility("default"))) void mexFunction(int nlhs, mxArray* plhs[], int nrhs,
                                                        const mxArray* prhs[]);

#ifdef __cplusplus
}
#endif

#endif
