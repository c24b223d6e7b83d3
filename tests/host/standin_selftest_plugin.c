/* A plug-in for the stand-in host's own test, written in C against mex.h as
 * any C plug-in would be.  The first input names what it does:
 *   1 rows cols complexity  creates one array per output slot, element k of
 *                           slot s holding 100 s + k + 1 (imaginary: minus
 *                           that); when one cannot be created it destroys
 *                           those it has and raises an error
 *   2  creates a 1 x 1 array in slot 1, then raises an error
 *   3  issues two warnings
 *   4  returns how many calls this load of the plug-in has seen
 *   5  creates an array and keeps it nowhere
 *   6  destroys its first input, which it did not create */
#include <mex.h>

static double calls_since_load = 0;

static mxArray* scalar(double value) {
    mxArray* a = mxCreateDoubleMatrix(1, 1, mxREAL);
    if (a == NULL) mexErrMsgTxt("Cannot create a scalar.");
    mxGetPr(a)[0] = value;
    return a;
}

static void create_outputs(int nslots, mxArray* plhs[], const mxArray* prhs[]) {
    const mwSize m = (mwSize)mxGetPr(prhs[1])[0];
    const mwSize n = (mwSize)mxGetPr(prhs[2])[0];
    const mxComplexity complexity = mxGetPr(prhs[3])[0] != 0 ? mxCOMPLEX : mxREAL;
    for (int s = 0; s < nslots; ++s) {
        plhs[s] = mxCreateDoubleMatrix(m, n, complexity);
        if (plhs[s] == NULL) {
            for (int t = 0; t < s; ++t) {
                mxDestroyArray(plhs[t]);
                plhs[t] = NULL;
            }
            mexErrMsgTxt("Cannot create an output.");
        }
        double* pr = mxGetPr(plhs[s]);
        double* pi = mxGetPi(plhs[s]);
        for (mwSize k = 0; k < m * n; ++k) {
            pr[k] = 100.0 * s + (double)k + 1;
            if (pi != NULL) pi[k] = -pr[k];
        }
    }
}

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    ++calls_since_load;
    if (nrhs < 1) mexErrMsgTxt("Give an action.");
    switch ((int)mxGetPr(prhs[0])[0]) {
        case 1:
            create_outputs(nlhs > 1 ? nlhs : 1, plhs, prhs);
            return;
        case 2:
            plhs[0] = scalar(1);
            mexErrMsgTxt("Raised after creating an output.");
            plhs[0] = NULL; /* not reached: the error does not come back */
            return;
        case 3:
            mexWarnMsgTxt("First warning.");
            mexWarnMsgTxt("Second warning.");
            return;
        case 4:
            plhs[0] = scalar(calls_since_load);
            return;
        case 5:
            scalar(5);
            return;
        case 6:
            mxDestroyArray((mxArray*)prhs[0]);
            return;
        default:
            mexErrMsgTxt("Unknown action.");
    }
}
