#include <quenlith/quenlith.h>

#include <stdio.h>
#include <string.h>

/* Prints the answer in `out`, or the status's own message when it did not fit. */
static int fail(int status, const char* out, size_t n) {
    if (status == QUENLITH_NO_ROOM)
        fprintf(stderr, "%s\n", quenlith_status_message(status));
    else
        fprintf(stderr, "%.*s\n", (int)n, out);
    return 1;
}

int main(int argc, char** argv) {
    const char* amount = argc > 1 ? argv[1] : "123.45";
    const char* words = argc > 2 ? argv[2] : "元 人民币";
    char out[QUENLITH_CAPITALS_CAPACITY];
    char figures[QUENLITH_AMOUNT_CAPACITY];
    size_t n = 0, m = 0;
    unsigned style = 0;
    quenlith_reading reading;
    int status;

    /* A style in words; a bad word is named with the character it starts at. */
    status = quenlith_parse_style(words, strlen(words), &style, NULL, out, sizeof out, &n);
    if (status != QUENLITH_OK)
        return fail(status, out, n);
    /* The amount as the window reads it; on failure `out` holds its message. */
    status = quenlith_capitals(amount, strlen(amount), '.', 0, out, sizeof out, &n);
    if (status != QUENLITH_OK)
        return fail(status, out, n);
    printf("%.*s\n", (int)n, out);
    status = quenlith_capitals(amount, strlen(amount), '.', style, out, sizeof out, &n);
    if (status != QUENLITH_OK)
        return fail(status, out, n);
    printf("%.*s\n", (int)n, out);
    /* Reading back gives the exact amount in fen, its sign and its style. */
    status = quenlith_read(out, n, &reading, figures, sizeof figures, &m);
    if (status != QUENLITH_OK)
        return fail(status, figures, m);
    printf("%.*s\n", (int)m, figures);
    return 0;
}
