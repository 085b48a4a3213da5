// Linked with every object of one floor and only the floors below it: a call that reaches a
// floor above leaves a symbol undefined, and the link fails.
int main() {
    return 0;
}
